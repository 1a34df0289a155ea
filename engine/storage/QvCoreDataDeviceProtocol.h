#pragma once
// What the owner of a per-device storage facade (the device manager)
// implements to hear of completed writes and of store changes made by other
// processes. Every callback is optional; the facade calls them on the thread
// they reach it on (the cache's worker or its change queue).

#include <QString>

namespace qv {

enum CoreDataUpdateType : int {
    CoreDataUpdateMacroAdded = 0,
    CoreDataUpdateMacroUpdated = 1,
    CoreDataUpdateMacroRemoved = 2,
    CoreDataUpdateProfileAdded = 3,
    CoreDataUpdateProfileUpdated = 4,
    CoreDataUpdateProfileRemoved = 5,
    CoreDataUpdateActiveUserSwitched = 6,
    CoreDataUpdateUserRemoved = 7,
    CoreDataUpdateInterDeviceAdded = 8,
    CoreDataUpdateInterDeviceUpdated = 9,
    CoreDataUpdateInterDeviceRemoved = 10,
    CoreDataUpdateCalibrationListUpdated = 11,
    CoreDataUpdateRGBLayerSaved = 12,
    CoreDataUpdateRGBLayerRemoved = 13,
};

class QvCoreDataDeviceProtocol
{
public:
    virtual ~QvCoreDataDeviceProtocol() = default;
    // A queued write finished: status 0 success, 255 failure.
    virtual void coreDataStatusReceived(int /*operationId*/, int /*status*/) {}
    // A batch of downloads from another process begins (true) or has ended.
    virtual void pelluxStartDownloading(bool /*started*/, const QString & /*deviceName*/) {}
    virtual void deviceDataRemoved() {}
    virtual void profilesUpdatedWithUUID(const QString & /*uuid*/, int /*updateType*/) {}
    virtual void macrosUpdatedWithUUID(const QString & /*uuid*/, int /*updateType*/) {}
    virtual void interDeviceUpdatedWithUUID(const QString & /*uuid*/, int /*updateType*/) {}
    virtual void calibrationListUpdatedWithType(int /*updateType*/) {}
    virtual void rgblayerUpdated(const QString & /*layerUUID*/, const QString & /*profileUUID*/, int /*updateType*/) {}
    virtual void userUpdateWithType(int /*updateType*/) {}
};

} // namespace qv
