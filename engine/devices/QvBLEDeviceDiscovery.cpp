#include "engine/devices/QvBLEDeviceDiscovery.h"

#include "engine/devices/QvBLEDeviceManager.h"

#include "platform/foundation/MainQueue.h"

QvBLEDeviceDiscovery *QvBLEDeviceDiscovery::sharedInstance()
{
    static QvBLEDeviceDiscovery *instance = new QvBLEDeviceDiscovery(*QvBLEDeviceManager::sharedInstance());
    return instance;
}

QvBLEDeviceDiscovery::QvBLEDeviceDiscovery(QvBLEDeviceManager &manager)
    : _manager(manager), _guard(std::make_shared<Guard>())
{
    _guard->self = this;
    qv::NotificationCenter &center = qv::NotificationCenter::defaultCenter();
    center.addObserver(QLatin1String(QvBLEDeviceManager::kDiscoveredNotification),
                       [this](const qv::Notification &n) { deviceDiscoveredWithInfo(n); }, {}, this);
    center.addObserver(QLatin1String(QvBLEDeviceManager::kAttachedNotification),
                       [this](const qv::Notification &n) { deviceConnectedWithInfo(n); }, {}, this);
    center.addObserver(QLatin1String(QvBLEDeviceManager::kRemovedNotification),
                       [this](const qv::Notification &n) { deviceRemovedWithInfo(n); }, {}, this);
}

QvBLEDeviceDiscovery::~QvBLEDeviceDiscovery()
{
    qv::NotificationCenter::defaultCenter().removeObservers(this);
    std::lock_guard guard(_guard->lock);
    _guard->self = nullptr;
}

void QvBLEDeviceDiscovery::startScan()
{
    std::weak_ptr<Guard> weak = _guard;
    _manager.startScanningServiceUUIDString(QLatin1String(QvBLEDevice::kVendorService), kScanTime,
                                            [weak](bool, const QVariantList &devices) {
                                                qv::MainQueue::async([weak, devices] {
                                                    const std::shared_ptr<Guard> guard = weak.lock();
                                                    if (!guard)
                                                        return;
                                                    std::lock_guard hold(guard->lock);
                                                    if (guard->self)
                                                        guard->self->handleDiscoveredDevices(devices);
                                                });
                                            });
}

void QvBLEDeviceDiscovery::stopScan()
{
    _manager.stopScanning();
}

void QvBLEDeviceDiscovery::handleDiscoveredDevices(const QVariantList &devices)
{
    const QLatin1String identityKey(QvBLEDeviceManager::kIdentity);
    for (const QVariant &entry : devices) {
        const QVariantMap map = entry.toMap();
        const QString identity = map.value(identityKey).toString();
        if (identity.isEmpty())
            continue;
        {
            std::lock_guard guard(_lock);
            if (_discoveredPeripherals.contains(identity))
                continue;
            _discoveredPeripherals.insert(identity, map);
        }
        // A connect that fails or runs out of time is forgotten, so that a
        // later scan may try the peripheral again.
        std::weak_ptr<Guard> weak = _guard;
        _manager.connectToPeripheralWithUUIDString(identity, kConnectTime, [weak, identity](bool success,
                                                                                            const QVariantMap &) {
            if (success)
                return;
            const std::shared_ptr<Guard> guard = weak.lock();
            if (!guard)
                return;
            std::lock_guard hold(guard->lock);
            if (QvBLEDeviceDiscovery *self = guard->self) {
                std::lock_guard lock(self->_lock);
                self->_discoveredPeripherals.remove(identity);
            }
        });
    }
}

void QvBLEDeviceDiscovery::deviceDiscoveredWithInfo(const qv::Notification &notification)
{
    if (!notification.userInfo.isEmpty())
        handleDiscoveredDevices({notification.userInfo});
}

void QvBLEDeviceDiscovery::deviceConnectedWithInfo(const qv::Notification &notification)
{
    const QString pid = notification.userInfo.value(QLatin1String(QvBLEDeviceManager::kPID)).toString();
    if (pid.isEmpty())
        return;
    {
        std::lock_guard guard(_lock);
        if (_connectedPeripherals.contains(pid))
            return; // a reconnect
        _connectedPeripherals.insert(pid, notification.userInfo);
    }
    qv::NotificationCenter::defaultCenter().post(QLatin1String(kAttachedNotification), {}, notification.userInfo);
}

void QvBLEDeviceDiscovery::deviceRemovedWithInfo(const qv::Notification &notification)
{
    const QVariantMap &info = notification.userInfo;
    const QString pid = info.value(QLatin1String(QvBLEDeviceManager::kPID)).toString();
    if (pid.isEmpty())
        return;
    {
        std::lock_guard guard(_lock);
        _connectedPeripherals.remove(pid);
        _discoveredPeripherals.remove(info.value(QLatin1String(QvBLEDeviceManager::kIdentity)).toString());
    }
    qv::NotificationCenter::defaultCenter().post(QLatin1String(kRemovedNotification), {}, info);
}

QVariantMap QvBLEDeviceDiscovery::connectedPeripherals() const
{
    std::lock_guard guard(_lock);
    return _connectedPeripherals;
}
