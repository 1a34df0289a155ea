#include "engine/devices/QvBLEDeviceManager.h"

#include "platform/ble/BLEQtCentral.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>

#include <chrono>

namespace {

qv::Clock::Duration seconds(double s)
{
    return std::chrono::duration_cast<qv::Clock::Duration>(std::chrono::duration<double>(s));
}

void post(const char *name, const QVariantMap &info = {})
{
    qv::NotificationCenter::defaultCenter().post(QLatin1String(name), {}, info);
}

} // namespace

QvBLEDeviceManager *QvBLEDeviceManager::sharedInstance()
{
    static QvBLEDeviceManager *instance = [] {
        auto *manager = new QvBLEDeviceManager(std::make_unique<qv::BLEQtCentral>());
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [manager] { manager->cancelConnections(); });
        return manager;
    }();
    return instance;
}

QvBLEDeviceManager::QvBLEDeviceManager(std::unique_ptr<qv::BLECentral> central)
    : _centralManager(std::move(central))
{
    _centralManager->setDelegate(this, &_queue);
    (void)_waitForBLEUntilTimeout(kStartUpPowerWait);
}

QvBLEDeviceManager::~QvBLEDeviceManager()
{
    cancelConnections();
    _centralManager->setDelegate(nullptr, nullptr);
    _queue.cancelPending();
    _queue.waitUntilIdle();
}

qint64 QvBLEDeviceManager::state() const
{
    std::lock_guard guard(_lock);
    return _state;
}

QStringList QvBLEDeviceManager::discoveredPeripherals() const
{
    std::lock_guard guard(_lock);
    return _discoveredPeripherals;
}

QStringList QvBLEDeviceManager::connectedPeripherals() const
{
    std::lock_guard guard(_lock);
    return _connectedPeripherals.keys();
}

// --- power state -------------------------------------------------------------

void QvBLEDeviceManager::Signal::raise()
{
    {
        std::lock_guard guard(_lock);
        ++_count;
    }
    _condition.notify_all();
}

bool QvBLEDeviceManager::Signal::waitUntil(qv::Clock::TimePoint deadline)
{
    // A manual clock wakes the wait whenever it moves on.
    const int listener = qv::Clock::addCurrentClockListener([this] {
        { std::lock_guard guard(_lock); }
        _condition.notify_all();
    });
    bool raised = false;
    {
        std::unique_lock guard(_lock);
        for (;;) {
            if (_count > 0) {
                --_count;
                raised = true;
                break;
            }
            bool manual = false;
            const qv::Clock::TimePoint now = qv::Clock::currentNow(&manual);
            if (now >= deadline)
                break;
            if (manual)
                _condition.wait(guard);
            else
                _condition.wait_for(guard, deadline - now);
        }
    }
    qv::Clock::removeCurrentClockListener(listener);
    return raised;
}

void QvBLEDeviceManager::signalPower()
{
    _power.raise();
}

bool QvBLEDeviceManager::_waitForBLEUntilTimeout(double timeout)
{
    if (_centralManager->state() == qv::BLECentralState::PoweredOn)
        return true;
    return _power.waitUntil(qv::Clock::currentNow() + seconds(timeout));
}

void QvBLEDeviceManager::centralManagerDidUpdateState(qv::BLECentralState state)
{
    qint64 previous = 0;
    {
        std::lock_guard guard(_lock);
        previous = _state;
        _state = qint64(state);
    }
    if (state == qv::BLECentralState::PoweredOff) {
        if (previous == 0)
            signalPower();
        post(kCentralManagerStateNotification, {{QLatin1String(kStateKey), 0}});
    } else if (state == qv::BLECentralState::PoweredOn) {
        post(kCentralManagerStateNotification, {{QLatin1String(kStateKey), 1}});
        signalPower();
    }
}

// --- scanning ----------------------------------------------------------------

void QvBLEDeviceManager::startScanningServiceUUIDString(const QString &service, qint32 timeout,
                                                        ScanCompletion block)
{
    {
        std::lock_guard guard(_lock);
        _collateDevices = timeout > 0;
        _discoveredPeripherals.clear();
    }
    if (!_waitForBLEUntilTimeout(kPowerWait))
        return;
    _centralManager->scanForPeripheralsWithService(service);
    if (timeout > 0)
        _queue.after(std::chrono::seconds(timeout), [this, block = std::move(block)] { finishScan(block); });
}

void QvBLEDeviceManager::finishScan(ScanCompletion block)
{
    const QStringList held =
        _centralManager->retrieveConnectedPeripheralsWithService(QLatin1String(QvBLEDevice::kVendorService));
    QVariantList list;
    {
        std::lock_guard guard(_lock);
        for (const QString &identity : held)
            if (!_discoveredPeripherals.contains(identity) && !_connectedPeripherals.contains(identity))
                _discoveredPeripherals.append(identity);
        for (const QString &identity : std::as_const(_discoveredPeripherals))
            list.append(scanEntry(identity));
    }
    if (block)
        block(true, list);
}

QVariantMap QvBLEDeviceManager::scanEntry(const QString &identity) const
{
    QVariantMap entry {{QLatin1String(kIdentity), identity}};
    const QString name = _centralManager->peripheralName(identity);
    if (!name.isEmpty())
        entry.insert(QLatin1String(kName), name);
    return entry;
}

void QvBLEDeviceManager::stopScanning()
{
    _stopScanning();
}

void QvBLEDeviceManager::_stopScanning()
{
    _centralManager->stopScan();
}

void QvBLEDeviceManager::didDiscoverPeripheral(const QString &identity)
{
    bool collate = false;
    {
        std::lock_guard guard(_lock);
        if (!_discoveredPeripherals.contains(identity))
            _discoveredPeripherals.append(identity);
        collate = _collateDevices;
    }
    if (!collate)
        post(kDiscoveredNotification, scanEntry(identity));
}

// --- connecting --------------------------------------------------------------

QvBLEDeviceManager::Completion QvBLEDeviceManager::takeCompletion(const QString &identity)
{
    std::lock_guard guard(_lock);
    auto it = _connectBlocks.find(identity);
    if (it == _connectBlocks.end() || it->empty())
        return {};
    Completion block = std::move(it->front());
    it->pop_front();
    if (it->empty())
        _connectBlocks.erase(it);
    return block;
}

void QvBLEDeviceManager::connectToPeripheralWithUUIDString(const QString &identity, Completion block)
{
    connectToPeripheralWithUUIDString(identity, 0, std::move(block));
}

void QvBLEDeviceManager::connectToPeripheralWithUUIDString(const QString &identity, qint32 timeout,
                                                           Completion block)
{
    if (!_waitForBLEUntilTimeout(kPowerWait)) {
        post(kCentralManagerStateNotification);
        return;
    }
    const bool withCompletion = bool(block);
    bool found = false;
    {
        std::lock_guard guard(_lock);
        if (block)
            _connectBlocks[identity].push_back(std::move(block));
        found = _discoveredPeripherals.contains(identity);
        if (!found && _centralManager->retrievePeripheral(identity)) {
            _discoveredPeripherals.append(identity);
            found = true;
        }
    }
    // Only peripherals paired or bonded with this host are trusted.
    if (!found || !_centralManager->isPeripheralPaired(identity)) {
        if (withCompletion)
            if (const Completion oldest = takeCompletion(identity))
                oldest(false, {});
        return;
    }
    if (timeout < 1) {
        _centralManager->connectPeripheral(identity);
        return;
    }
    // Armed before the request, so that a quick link finds it.
    auto waiter = std::make_shared<Waiter>();
    {
        std::lock_guard guard(_lock);
        _semaphores.insert(identity, waiter);
    }
    _centralManager->connectPeripheral(identity);
    _queue.after(std::chrono::seconds(timeout),
                 [this, identity, waiter, withCompletion] { connectTimedOut(identity, waiter, withCompletion); });
}

void QvBLEDeviceManager::connectTimedOut(const QString &identity, const std::shared_ptr<Waiter> &waiter,
                                         bool withCompletion)
{
    {
        std::lock_guard guard(_lock);
        if (waiter->released)
            return;
        waiter->released = true;
        if (_semaphores.value(identity) == waiter)
            _semaphores.remove(identity);
    }
    if (_centralManager->peripheralState(identity) != qv::BLEPeripheralState::Disconnected)
        _centralManager->cancelPeripheralConnection(identity);
    if (withCompletion)
        if (const Completion oldest = takeCompletion(identity))
            oldest(false, {});
}

void QvBLEDeviceManager::didConnectPeripheral(const QString &identity)
{
    const std::shared_ptr<QvBLEDevice> device = QvBLEDevice::initWithPeripheral(identity, *_centralManager);
    device->setConnectionCanceled(false);
    {
        std::lock_guard guard(_lock);
        _linkingPeripherals.insert(identity, device);
    }
    std::weak_ptr<QvBLEDevice> weak = device;
    device->discoverServicesWithBlock([this, identity, weak](bool success) {
        if (const std::shared_ptr<QvBLEDevice> linked = weak.lock(); linked && success)
            linkUp(identity, linked);
    });
}

void QvBLEDeviceManager::linkUp(const QString &identity, const std::shared_ptr<QvBLEDevice> &device)
{
    {
        std::lock_guard guard(_lock);
        if (const std::shared_ptr<Waiter> waiter = _semaphores.take(identity))
            waiter->released = true;
        if (_linkingPeripherals.value(identity) == device)
            _linkingPeripherals.remove(identity);
    }
    const QVariantMap info = information(identity, *device);
    {
        std::lock_guard guard(_lock);
        _connectedPeripherals.insert(identity, device);
    }
    if (const Completion oldest = takeCompletion(identity))
        oldest(true, info);
    post(kAttachedNotification, info);
}

void QvBLEDeviceManager::didFailToConnectPeripheral(const QString &identity, const QString &error)
{
    Q_UNUSED(error);
    if (const Completion oldest = takeCompletion(identity))
        oldest(false, {});
}

QVariantMap QvBLEDeviceManager::information(const QString &identity, const QvBLEDevice &device) const
{
    QVariantMap info {
        {QLatin1String(kIdentity), identity},
        {QLatin1String(kState), int(_centralManager->peripheralState(identity))},
        {QLatin1String(kManufacturer), device.manufacturer()},
        {QLatin1String(kHWVersion), device.hwVersion()},
        {QLatin1String(kFWVersion), device.fwVersion()},
        {QLatin1String(kPID), device.deviceID()},
    };
    const QString name = _centralManager->peripheralName(identity);
    if (!name.isEmpty())
        info.insert(QLatin1String(kName), name);
    return info;
}

// --- disconnecting -----------------------------------------------------------

void QvBLEDeviceManager::didDisconnectPeripheral(const QString &identity, const QString &error)
{
    if (!error.isEmpty()) {
        // A lost link: announce the removal so that the device objects stop
        // using it.
        disonnectPeripheralWithUUIDString(identity);
        return;
    }
    std::shared_ptr<QvBLEDevice> dropped;
    {
        std::lock_guard guard(_lock);
        dropped = _connectedPeripherals.take(identity);
    }
    if (!dropped || dropped->isConnectionCanceled())
        return;
    connectToPeripheralWithUUIDString(identity, [this, identity, dropped](bool success, const QVariantMap &) {
        if (success)
            return;
        bool linked = false;
        {
            std::lock_guard guard(_lock);
            linked = _connectedPeripherals.contains(identity);
        }
        if (linked)
            disonnectPeripheralWithUUIDString(identity);
        else
            post(kRemovedNotification, information(identity, *dropped));
    });
}

void QvBLEDeviceManager::disonnectPeripheralWithUUIDString(const QString &identity)
{
    std::shared_ptr<QvBLEDevice> device;
    {
        std::lock_guard guard(_lock);
        device = _connectedPeripherals.value(identity);
    }
    if (!device)
        return;
    const QVariantMap info = information(identity, *device);
    {
        std::lock_guard guard(_lock);
        if (_connectedPeripherals.value(identity) != device)
            return; // forgotten meanwhile
        _connectedPeripherals.remove(identity);
    }
    // Announced from the manager queue: the caller may be a device object in
    // the middle of its own removal, which the announcement re-enters.
    _queue.async([info] { post(kRemovedNotification, info); });
}

void QvBLEDeviceManager::cancelConnectionToPeripheralWithUUIDString(const QString &identity)
{
    const std::shared_ptr<QvBLEDevice> device = deviceWithUUID(identity);
    if (!device)
        return;
    device->setConnectionCanceled(true);
    _centralManager->cancelPeripheralConnection(identity);
}

std::shared_ptr<QvBLEDevice> QvBLEDeviceManager::deviceWithUUID(const QString &identity) const
{
    std::lock_guard guard(_lock);
    return _connectedPeripherals.value(identity);
}

void QvBLEDeviceManager::cancelConnections()
{
    QStringList identities;
    {
        std::lock_guard guard(_lock);
        identities = _connectedPeripherals.keys();
    }
    for (const QString &identity : std::as_const(identities))
        _centralManager->cancelPeripheralConnection(identity);
}
