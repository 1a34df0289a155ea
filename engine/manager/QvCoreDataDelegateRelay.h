#pragma once
// Passes the store's callbacks on to the device manager while it is set,
// and lets the manager leave: clearing the target waits for any callback
// still running, and none starts afterwards. Callbacks come on the cache's
// worker and change queue; the target is set and cleared on the main thread.

#include "engine/storage/QvCoreDataDeviceProtocol.h"

#include <shared_mutex>

class QvCoreDataDelegateRelay final : public qv::QvCoreDataDeviceProtocol
{
public:
    // Null stops the callbacks; returns once none runs any more.
    void setTarget(qv::QvCoreDataDeviceProtocol *target);

    void coreDataStatusReceived(int operationId, int status) override;
    void pelluxStartDownloading(bool started, const QString &deviceName) override;
    void deviceDataRemoved() override;
    void profilesUpdatedWithUUID(const QString &uuid, int updateType) override;
    void macrosUpdatedWithUUID(const QString &uuid, int updateType) override;
    void interDeviceUpdatedWithUUID(const QString &uuid, int updateType) override;
    void calibrationListUpdatedWithType(int updateType) override;
    void rgblayerUpdated(const QString &layerUUID, const QString &profileUUID, int updateType) override;
    void userUpdateWithType(int updateType) override;

private:
    template <typename Call>
    void forward(Call call);

    std::shared_mutex _lock;
    qv::QvCoreDataDeviceProtocol *_target = nullptr; // not owned
};
