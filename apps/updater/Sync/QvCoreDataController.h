#pragma once
// The updater's bridge to the configuration store, as the updater core calls
// it. This base does nothing (every call succeeds with 0); the store bridge
// derives from it. Main thread.
#include <QString>
#include <QVariantMap>

namespace qv::updater {

class QvCoreDataController
{
public:
    virtual ~QvCoreDataController() = default;

    // {"DeviceName", "PID", "VID", "DeviceType"}; 0 or the store's error code.
    virtual int addDeviceWithDetails(const QVariantMap &) { return 0; }
    virtual void cancelAllQueueOperations() {}
    // A copy of the active user's stored device entry; empty when not stored.
    [[nodiscard]] virtual QVariantMap getDeviceDict(const QString &) { return {}; }
    virtual int deleteAllComponent() { return 0; }
    virtual int createNewUser(const QString &) { return 0; }
    virtual int directSwitchToUser(const QString &) { return 0; }
    virtual int switchToUser(const QString &) { return 0; }
    virtual QString getLastUserInfo() { return QStringLiteral("QV_DEFAULT_USER"); }
    virtual void runOfflineDataConsumerThread(const QString &) {}
    virtual void runSyncDataConsumerThread() {}
    virtual void set_isOnline(bool) {}
};

} // namespace qv::updater
