#pragma once
// The engine's one Bluetooth LE central: waits for the radio, scans for the
// maker's service, connects peripherals by identity (only paired or bonded
// ones), runs each new link's service discovery through a QvBLEDevice, keeps
// the table of linked devices and announces state, discoveries, links and
// removals on the default notification centre. Every central callback, the
// scan collection and the connect time-outs run on the serial queue
// "com.quorvikhub.blereq"; the public calls may come from any thread.

#include "engine/devices/QvBLEDevice.h"

#include "platform/ble/BLECentral.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/SerialQueue.h"

#include <QMap>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QvBLEDeviceManager final : public qv::BLECentralDelegate
{
public:
    // A counting signal raised from the Bluetooth LE queue and waited for on
    // another thread, with a deadline on the current clock.
    class Signal
    {
    public:
        void raise();
        // True when raised before the deadline (and takes one raise).
        [[nodiscard]] bool waitUntil(qv::Clock::TimePoint deadline);

    private:
        std::mutex _lock;
        std::condition_variable _condition;
        int _count = 0;
    };

    static constexpr char kQueueLabel[] = "com.quorvikhub.blereq";
    static constexpr double kStartUpPowerWait = 5.0; // s
    static constexpr double kPowerWait = 1.0;        // s, before a scan or a connect

    static constexpr char kCentralManagerStateNotification[] = "CentralManagerStateNotificationKey";
    static constexpr char kDiscoveredNotification[] = "BLEDeviceDMDiscoveredNotificationKey";
    static constexpr char kAttachedNotification[] = "BLEDeviceDMAttachedNotificationKey";
    static constexpr char kRemovedNotification[] = "BLEDeviceDMRemovedNotificationKey";
    static constexpr char kStateKey[] = "BLECMState";
    static constexpr char kName[] = "Name";
    static constexpr char kIdentity[] = "Identity";
    static constexpr char kState[] = "State";
    static constexpr char kManufacturer[] = "Manufacturer";
    static constexpr char kHWVersion[] = "HWVersion";
    static constexpr char kFWVersion[] = "FWVersion";
    static constexpr char kPID[] = "PID";

    // (success, peripheral information; empty: none)
    using Completion = std::function<void(bool success, const QVariantMap &info)>;
    // (success, scan list entries {"Identity", "Name"})
    using ScanCompletion = std::function<void(bool success, const QVariantList &peripherals)>;

    // The engine's central over the system's Bluetooth stack, created once.
    [[nodiscard]] static QvBLEDeviceManager *sharedInstance();
    // A manager over the given central; waits up to 5 s for power-on.
    explicit QvBLEDeviceManager(std::unique_ptr<qv::BLECentral> central);
    ~QvBLEDeviceManager() override;
    QvBLEDeviceManager(const QvBLEDeviceManager &) = delete;
    QvBLEDeviceManager &operator=(const QvBLEDeviceManager &) = delete;

    void startScanningServiceUUIDString(const QString &service, qint32 timeout, ScanCompletion block);
    void stopScanning();
    void connectToPeripheralWithUUIDString(const QString &identity, qint32 timeout, Completion block);
    void connectToPeripheralWithUUIDString(const QString &identity, Completion block);
    void cancelConnectionToPeripheralWithUUIDString(const QString &identity);
    // Forgets a linked device; its removal is announced from the queue.
    void disonnectPeripheralWithUUIDString(const QString &identity);
    [[nodiscard]] std::shared_ptr<QvBLEDevice> deviceWithUUID(const QString &identity) const;
    void cancelConnections();

    [[nodiscard]] qv::BLECentral &centralManager() { return *_centralManager; }
    [[nodiscard]] qint64 state() const;
    [[nodiscard]] qv::SerialQueue &queue() { return _queue; }
    [[nodiscard]] QStringList discoveredPeripherals() const;
    [[nodiscard]] QStringList connectedPeripherals() const;

    // Central callbacks (manager queue).
    void centralManagerDidUpdateState(qv::BLECentralState state) override;
    void didDiscoverPeripheral(const QString &identity) override;
    void didConnectPeripheral(const QString &identity) override;
    void didFailToConnectPeripheral(const QString &identity, const QString &error) override;
    void didDisconnectPeripheral(const QString &identity, const QString &error) override;

    // YES at once when powered on, else after a power report within the time.
    [[nodiscard]] bool _waitForBLEUntilTimeout(double seconds);

private:
    struct Waiter
    {
        bool released = false;
    };

    void _stopScanning();
    void finishScan(ScanCompletion block);
    void linkUp(const QString &identity, const std::shared_ptr<QvBLEDevice> &device);
    void connectTimedOut(const QString &identity, const std::shared_ptr<Waiter> &waiter, bool withCompletion);
    // Removes and gives the identity's oldest completion.
    Completion takeCompletion(const QString &identity);
    QVariantMap information(const QString &identity, const QvBLEDevice &device) const;
    QVariantMap scanEntry(const QString &identity) const;
    void signalPower();

    // Declared first, destroyed last: items on it use the rest.
    qv::SerialQueue _queue {QLatin1String(kQueueLabel)};
    std::unique_ptr<qv::BLECentral> _centralManager;
    mutable std::recursive_mutex _lock;
    qint64 _state = 0;
    // The power-state semaphore.
    Signal _power;
    QMap<QString, std::shared_ptr<Waiter>> _semaphores;
    QMap<QString, std::deque<Completion>> _connectBlocks;
    bool _collateDevices = false;
    QStringList _discoveredPeripherals;
    QMap<QString, std::shared_ptr<QvBLEDevice>> _connectedPeripherals;
    // Links whose service discovery is still running.
    QMap<QString, std::shared_ptr<QvBLEDevice>> _linkingPeripherals;
};
