#include "engine/manager/QvCoreDataDelegateRelay.h"

#include <mutex>

void QvCoreDataDelegateRelay::setTarget(qv::QvCoreDataDeviceProtocol *target)
{
    std::unique_lock guard(_lock);
    _target = target;
}

template <typename Call>
void QvCoreDataDelegateRelay::forward(Call call)
{
    std::shared_lock guard(_lock);
    if (_target)
        call(*_target);
}

void QvCoreDataDelegateRelay::coreDataStatusReceived(int operationId, int status)
{
    forward([&](auto &target) { target.coreDataStatusReceived(operationId, status); });
}

void QvCoreDataDelegateRelay::pelluxStartDownloading(bool started, const QString &deviceName)
{
    forward([&](auto &target) { target.pelluxStartDownloading(started, deviceName); });
}

void QvCoreDataDelegateRelay::deviceDataRemoved()
{
    forward([&](auto &target) { target.deviceDataRemoved(); });
}

void QvCoreDataDelegateRelay::profilesUpdatedWithUUID(const QString &uuid, int updateType)
{
    forward([&](auto &target) { target.profilesUpdatedWithUUID(uuid, updateType); });
}

void QvCoreDataDelegateRelay::macrosUpdatedWithUUID(const QString &uuid, int updateType)
{
    forward([&](auto &target) { target.macrosUpdatedWithUUID(uuid, updateType); });
}

void QvCoreDataDelegateRelay::interDeviceUpdatedWithUUID(const QString &uuid, int updateType)
{
    forward([&](auto &target) { target.interDeviceUpdatedWithUUID(uuid, updateType); });
}

void QvCoreDataDelegateRelay::calibrationListUpdatedWithType(int updateType)
{
    forward([&](auto &target) { target.calibrationListUpdatedWithType(updateType); });
}

void QvCoreDataDelegateRelay::rgblayerUpdated(const QString &layerUUID, const QString &profileUUID, int updateType)
{
    forward([&](auto &target) { target.rgblayerUpdated(layerUUID, profileUUID, updateType); });
}

void QvCoreDataDelegateRelay::userUpdateWithType(int updateType)
{
    forward([&](auto &target) { target.userUpdateWithType(updateType); });
}
