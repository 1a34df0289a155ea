#include "plugins/core-storage/Classes/Interface/QvCoreDataInterface.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataStorage.h"
#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"

#include <mutex>

namespace qv {
namespace {

struct Slot
{
    std::mutex mutex;
    std::shared_ptr<QvCoreDataStorage> storage;
};

// Never destroyed: the storage object lives for the whole process and is not
// torn down after the application object and the bus are gone.
Slot &slot()
{
    static auto *s = new Slot;
    return *s;
}

} // namespace

std::shared_ptr<QvCoreDataStorageProtocol> QvCoreDataInterface::sharedQvCoreDataStorage()
{
    Slot &s = slot();
    std::lock_guard lock(s.mutex);
    if (!s.storage)
        s.storage = QvCoreDataStorage::create(QvCoreDataUtility::sharedInstance());
    return s.storage;
}

void QvCoreDataInterface::deleteSharedObject()
{
    std::shared_ptr<QvCoreDataStorage> dropped;
    {
        Slot &s = slot();
        std::lock_guard lock(s.mutex);
        dropped = std::move(s.storage);
    }
    // Released unlocked: its destructor waits for a running observer.
}

} // namespace qv
