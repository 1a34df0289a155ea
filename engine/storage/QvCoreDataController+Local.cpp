// The store client's look-ups of the local user's device records.
#include "engine/storage/QvCoreDataController.h"

#include "engine/storage/QvStoreClientResultCode.h"

namespace qv {

bool QvCoreDataController::hasLocalDevice(const QString &deviceName)
{
    if (deviceName.isEmpty() || checkLocalCoreData() != StoreClientResultDone)
        return false;
    return _currentLocalUser->deviceWithName(deviceName).has_value();
}

} // namespace qv
