#pragma once
// The engine-facing side of the Bluetooth LE central: a short collecting
// scan for the maker's service, a connect for every newly seen peripheral,
// and the link and removal announcements that the device objects observe,
// once per product id. The scan list is handled on the main queue; the
// manager's notifications arrive on the manager's queue.

#include "platform/foundation/NotificationCenter.h"

#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <mutex>

class QvBLEDeviceManager;

class QvBLEDeviceDiscovery
{
public:
    static constexpr int kScanTime = 2;    // s
    static constexpr int kConnectTime = 5; // s
    static constexpr char kAttachedNotification[] = "BLEDeviceAttachedNotificationKey";
    static constexpr char kRemovedNotification[] = "BLEDeviceRemovedNotificationKey";

    // Over the shared manager.
    [[nodiscard]] static QvBLEDeviceDiscovery *sharedInstance();
    explicit QvBLEDeviceDiscovery(QvBLEDeviceManager &manager);
    ~QvBLEDeviceDiscovery();
    QvBLEDeviceDiscovery(const QvBLEDeviceDiscovery &) = delete;
    QvBLEDeviceDiscovery &operator=(const QvBLEDeviceDiscovery &) = delete;

    void startScan();
    void stopScan();
    void handleDiscoveredDevices(const QVariantList &devices);

    void deviceDiscoveredWithInfo(const qv::Notification &notification);
    void deviceConnectedWithInfo(const qv::Notification &notification);
    void deviceRemovedWithInfo(const qv::Notification &notification);

    // "PID" -> peripheral information of the devices announced.
    [[nodiscard]] QVariantMap connectedPeripherals() const;

private:
    // Lets work queued elsewhere find out whether this object still exists.
    struct Guard
    {
        std::recursive_mutex lock; // taken again by a connect's completion
        QvBLEDeviceDiscovery *self = nullptr;
    };

    QvBLEDeviceManager &_manager;
    std::shared_ptr<Guard> _guard;
    mutable std::mutex _lock;
    QVariantMap _connectedPeripherals;
    QVariantMap _discoveredPeripherals; // identity -> scan list entry
};
