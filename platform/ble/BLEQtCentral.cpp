#include "platform/ble/BLEQtCentral.h"

#include "platform/ble/BLEDelegateDelivery.h"
#include "platform/ble/BLEUuid.h"
#include "platform/foundation/SerialQueue.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QBluetoothUuid>
#include <QLoggingCategory>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QMap>
#include <QSet>
#include <QThread>
#include <QUuid>

#include <mutex>

namespace qv {

namespace {

Q_LOGGING_CATEGORY(lcBLE, "qv.ble")

// Namespace of the identities derived from addresses.
const QUuid kIdentityNamespace(0x5a3c1e27, 0x4b0d, 0x4f6e, 0x9a, 0x51, 0x2e, 0x8c, 0x7d, 0x13, 0x60, 0xb4);

QBluetoothUuid toUuid(const QString &text)
{
    const QByteArray data = BLEUuid::data(text);
    if (data.size() == 2)
        return QBluetoothUuid(quint16((quint8(data[0]) << 8) | quint8(data[1])));
    if (data.size() == 4)
        return QBluetoothUuid(quint32((quint8(data[0]) << 24) | (quint8(data[1]) << 16) | (quint8(data[2]) << 8)
                                      | quint8(data[3])));
    return QBluetoothUuid(QUuid::fromRfc4122(data));
}

QString toText(const QBluetoothUuid &uuid)
{
    bool ok = false;
    const quint16 shortForm = uuid.toUInt16(&ok);
    if (ok)
        return QString::asprintf("%04x", shortForm);
    return uuid.toString(QUuid::WithoutBraces);
}

QString key(const QString &service, const QString &characteristic)
{
    return BLEUuid::stringRepresentation(service) + QLatin1Char('|') + BLEUuid::stringRepresentation(characteristic);
}

} // namespace

struct BLEQtCentral::Impl : std::enable_shared_from_this<Impl>
{
    struct Peripheral
    {
        QBluetoothDeviceInfo info;
        QLowEnergyController *controller = nullptr; // thread side
        QMap<QString, QLowEnergyService *> serviceObjects; // thread side, by stringRepresentation
        BLEPeripheralState state = BLEPeripheralState::Disconnected;
        QStringList wantedServices;
        QStringList services;
        QMap<QString, QStringList> characteristics; // by stringRepresentation of the service
        QMap<QString, QByteArray> values;           // by key()
        QSet<QString> notifying;
        QSet<QString> advertisedServices;
        std::weak_ptr<BLEPeripheralDelegate> delegate;
    };

    mutable std::mutex lock;
    BLECentralState state = BLECentralState::Unknown;
    bool adapter = false;
    BLECentralDelegate *delegate = nullptr;
    SerialQueue *queue = nullptr;
    QMap<QString, Peripheral> peripherals;
    QString scanService;

    // Thread side.
    QThread thread;
    QObject *context = nullptr;
    QBluetoothLocalDevice *local = nullptr;
    QBluetoothDeviceDiscoveryAgent *agent = nullptr;

    void run(std::function<void()> work, Qt::ConnectionType type = Qt::QueuedConnection)
    {
        QMetaObject::invokeMethod(context, std::move(work), type);
    }

    // Callers hold the lock.
    void deliver(std::function<void(BLECentralDelegate &)> call)
    {
        deliverToCentralDelegate(shared_from_this(), std::move(call));
    }

    void deliverToPeripheral(const QString &identity, std::function<void(BLEPeripheralDelegate &)> call)
    {
        deliverToPeripheralDelegate(shared_from_this(), identity, std::move(call));
    }

    void setState(BLECentralState s)
    {
        std::lock_guard guard(lock);
        if (s == state)
            return;
        state = s;
        deliver([s](BLECentralDelegate &d) { d.centralManagerDidUpdateState(s); });
    }

    // Thread side: the adapter and its power state.
    void start()
    {
        if (QBluetoothLocalDevice::allDevices().isEmpty()) {
            qCInfo(lcBLE) << "no adapter";
            setState(BLECentralState::Unsupported);
            return;
        }
        local = new QBluetoothLocalDevice(context);
        if (!local->isValid()) {
            qCInfo(lcBLE) << "no adapter";
            setState(BLECentralState::Unsupported);
            return;
        }
        {
            std::lock_guard guard(lock);
            adapter = true;
        }
        QObject::connect(local, &QBluetoothLocalDevice::hostModeStateChanged, context,
                         [this](QBluetoothLocalDevice::HostMode mode) { setState(powerState(mode)); });
        setState(powerState(local->hostMode()));
    }

    static BLECentralState powerState(QBluetoothLocalDevice::HostMode mode)
    {
        return mode == QBluetoothLocalDevice::HostPoweredOff ? BLECentralState::PoweredOff
                                                             : BLECentralState::PoweredOn;
    }

    void scan(const QString &service)
    {
        if (!local)
            return;
        if (!agent) {
            agent = new QBluetoothDeviceDiscoveryAgent(local->address(), context);
            agent->setLowEnergyDiscoveryTimeout(0); // until stopped
            QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, context,
                             [this](const QBluetoothDeviceInfo &info) { discovered(info); });
            QObject::connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, context,
                             [this](const QBluetoothDeviceInfo &info) { discovered(info); });
        }
        {
            std::lock_guard guard(lock);
            scanService = BLEUuid::stringRepresentation(service);
        }
        agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    }

    void discovered(const QBluetoothDeviceInfo &info)
    {
        if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
            return;
        const QString identity = identityForAddress(info.address().toString());
        std::lock_guard guard(lock);
        Peripheral &p = peripherals[identity];
        p.info = info;
        for (const QBluetoothUuid &uuid : info.serviceUuids())
            p.advertisedServices.insert(BLEUuid::stringRepresentation(toText(uuid)));
        if (p.advertisedServices.contains(scanService))
            deliver([identity](BLECentralDelegate &d) { d.didDiscoverPeripheral(identity); });
    }

    void connect(const QString &identity)
    {
        QBluetoothDeviceInfo info;
        {
            std::lock_guard guard(lock);
            auto it = peripherals.find(identity);
            if (it == peripherals.end())
                return;
            if (!local || state != BLECentralState::PoweredOn) {
                it->state = BLEPeripheralState::Disconnected;
                deliver([identity](BLECentralDelegate &d) {
                    d.didFailToConnectPeripheral(identity, QStringLiteral("No adapter"));
                });
                return;
            }
            if (it->controller)
                return; // already linking
            info = it->info;
        }
        QLowEnergyController *controller = QLowEnergyController::createCentral(info, local->address(), context);
        {
            std::lock_guard guard(lock);
            peripherals[identity].controller = controller;
        }
        QObject::connect(controller, &QLowEnergyController::connected, context, [this, identity] {
            std::lock_guard guard(lock);
            peripherals[identity].state = BLEPeripheralState::Connected;
            deliver([identity](BLECentralDelegate &d) { d.didConnectPeripheral(identity); });
        });
        QObject::connect(controller, &QLowEnergyController::errorOccurred, context,
                         [this, identity, controller](QLowEnergyController::Error) {
                             dropLink(identity, controller->errorString());
                         });
        QObject::connect(controller, &QLowEnergyController::disconnected, context,
                         [this, identity] { dropLink(identity, {}); });
        QObject::connect(controller, &QLowEnergyController::discoveryFinished, context,
                         [this, identity] { servicesFound(identity); });
        controller->connectToDevice();
    }

    // Thread side: the link is gone (or never came up).
    void dropLink(const QString &identity, const QString &error)
    {
        QLowEnergyController *controller = nullptr;
        QList<QLowEnergyService *> objects;
        {
            std::lock_guard guard(lock);
            auto it = peripherals.find(identity);
            if (it == peripherals.end() || !it->controller)
                return;
            const BLEPeripheralState was = it->state;
            controller = std::exchange(it->controller, nullptr);
            objects = it->serviceObjects.values();
            it->serviceObjects.clear();
            it->state = BLEPeripheralState::Disconnected;
            it->services.clear();
            it->characteristics.clear();
            it->notifying.clear();
            if (was == BLEPeripheralState::Connected)
                deliver([identity, error](BLECentralDelegate &d) { d.didDisconnectPeripheral(identity, error); });
            else
                deliver([identity, error](BLECentralDelegate &d) { d.didFailToConnectPeripheral(identity, error); });
        }
        qDeleteAll(objects);
        controller->disconnect(context);
        controller->deleteLater();
    }

    void servicesFound(const QString &identity)
    {
        std::lock_guard guard(lock);
        auto it = peripherals.find(identity);
        if (it == peripherals.end() || !it->controller)
            return;
        it->services.clear();
        for (const QBluetoothUuid &uuid : it->controller->services()) {
            const QString text = toText(uuid);
            for (const QString &wanted : std::as_const(it->wantedServices))
                if (BLEUuid::stringRepresentation(wanted) == BLEUuid::stringRepresentation(text))
                    it->services.append(text);
        }
        deliverToPeripheral(identity, [](BLEPeripheralDelegate &p) { p.didDiscoverServices({}); });
    }

    void characteristicsFor(const QString &identity, const QString &service, const QStringList &wanted)
    {
        QLowEnergyController *controller = nullptr;
        {
            std::lock_guard guard(lock);
            const auto it = peripherals.constFind(identity);
            if (it == peripherals.cend() || !it->controller)
                return;
            controller = it->controller;
        }
        QLowEnergyService *object = controller->createServiceObject(toUuid(service), context);
        if (!object)
            return;
        {
            std::lock_guard guard(lock);
            peripherals[identity].serviceObjects.insert(BLEUuid::stringRepresentation(service), object);
        }
        auto valueChanged = [this, identity, service](const QLowEnergyCharacteristic &c, const QByteArray &v) {
            std::lock_guard guard(lock);
            const QString uuid = toText(c.uuid());
            peripherals[identity].values.insert(key(service, uuid), v);
            deliverToPeripheral(identity, [service, uuid](BLEPeripheralDelegate &p) {
                p.didUpdateValueForCharacteristic(service, uuid, {});
            });
        };
        QObject::connect(object, &QLowEnergyService::characteristicChanged, context, valueChanged);
        QObject::connect(object, &QLowEnergyService::characteristicRead, context, valueChanged);
        QObject::connect(object, &QLowEnergyService::characteristicWritten, context,
                         [this, identity, service](const QLowEnergyCharacteristic &c, const QByteArray &) {
                             std::lock_guard guard(lock);
                             const QString uuid = toText(c.uuid());
                             deliverToPeripheral(identity, [service, uuid](BLEPeripheralDelegate &p) {
                                 p.didWriteValueForCharacteristic(service, uuid, {});
                             });
                         });
        QObject::connect(object, &QLowEnergyService::stateChanged, context,
                         [this, identity, service, wanted, object](QLowEnergyService::ServiceState s) {
                             if (s != QLowEnergyService::RemoteServiceDiscovered)
                                 return;
                             std::lock_guard guard(lock);
                             QStringList found;
                             for (const QLowEnergyCharacteristic &c : object->characteristics()) {
                                 const QString uuid = toText(c.uuid());
                                 for (const QString &w : wanted)
                                     if (BLEUuid::stringRepresentation(w) == BLEUuid::stringRepresentation(uuid))
                                         found.append(uuid);
                             }
                             peripherals[identity].characteristics.insert(BLEUuid::stringRepresentation(service),
                                                                          found);
                             deliverToPeripheral(identity, [service](BLEPeripheralDelegate &p) {
                                 p.didDiscoverCharacteristicsForService(service, {});
                             });
                         });
        object->discoverDetails();
    }

    // Thread side.
    QLowEnergyService *serviceObject(const QString &identity, const QString &service)
    {
        std::lock_guard guard(lock);
        const auto it = peripherals.constFind(identity);
        return it == peripherals.cend() ? nullptr
                                        : it->serviceObjects.value(BLEUuid::stringRepresentation(service));
    }

    void stop()
    {
        for (Peripheral &p : peripherals) {
            qDeleteAll(p.serviceObjects);
            p.serviceObjects.clear();
            delete std::exchange(p.controller, nullptr);
        }
        delete context;
        context = nullptr;
    }
};

BLEQtCentral::BLEQtCentral() : d(std::make_shared<Impl>())
{
    d->context = new QObject;
    d->context->moveToThread(&d->thread);
    d->thread.setObjectName(QStringLiteral("qv.ble"));
    d->thread.start();
    d->run([impl = d.get()] { impl->start(); }, Qt::BlockingQueuedConnection);
}

BLEQtCentral::~BLEQtCentral()
{
    {
        std::lock_guard guard(d->lock);
        d->delegate = nullptr;
        d->queue = nullptr;
    }
    d->run([impl = d.get()] { impl->stop(); }, Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
}

bool BLEQtCentral::hasAdapter() const
{
    std::lock_guard guard(d->lock);
    return d->adapter;
}

QString BLEQtCentral::identityForAddress(const QString &address)
{
    return QUuid::createUuidV5(kIdentityNamespace, address.toUpper()).toString(QUuid::WithoutBraces).toUpper();
}

void BLEQtCentral::setDelegate(BLECentralDelegate *delegate, SerialQueue *queue)
{
    std::lock_guard guard(d->lock);
    d->delegate = delegate;
    d->queue = delegate ? queue : nullptr;
    const BLECentralState state = d->state;
    if (state != BLECentralState::Unknown)
        d->deliver([state](BLECentralDelegate &target) { target.centralManagerDidUpdateState(state); });
}

BLECentralState BLEQtCentral::state() const
{
    std::lock_guard guard(d->lock);
    return d->state;
}

void BLEQtCentral::scanForPeripheralsWithService(const QString &service)
{
    d->run([impl = d.get(), service] { impl->scan(service); });
}

void BLEQtCentral::stopScan()
{
    d->run([impl = d.get()] {
        if (impl->agent)
            impl->agent->stop();
    });
}

QStringList BLEQtCentral::retrieveConnectedPeripheralsWithService(const QString &service)
{
    const QString wanted = BLEUuid::stringRepresentation(service);
    std::lock_guard guard(d->lock);
    QStringList found;
    for (auto it = d->peripherals.cbegin(); it != d->peripherals.cend(); ++it)
        if (it->state == BLEPeripheralState::Connected && it->advertisedServices.contains(wanted))
            found.append(it.key());
    return found;
}

bool BLEQtCentral::retrievePeripheral(const QString &identity)
{
    std::lock_guard guard(d->lock);
    return d->peripherals.contains(identity);
}

QString BLEQtCentral::peripheralName(const QString &identity) const
{
    std::lock_guard guard(d->lock);
    const auto it = d->peripherals.constFind(identity);
    return it == d->peripherals.cend() ? QString() : it->info.name();
}

BLEPeripheralState BLEQtCentral::peripheralState(const QString &identity) const
{
    std::lock_guard guard(d->lock);
    const auto it = d->peripherals.constFind(identity);
    return it == d->peripherals.cend() ? BLEPeripheralState::Disconnected : it->state;
}

bool BLEQtCentral::isPeripheralPaired(const QString &identity) const
{
    QBluetoothAddress address;
    {
        std::lock_guard guard(d->lock);
        const auto it = d->peripherals.constFind(identity);
        if (it == d->peripherals.cend() || !d->adapter)
            return false;
        address = it->info.address();
    }
    bool paired = false;
    d->run(
        [impl = d.get(), address, &paired] {
            paired = impl->local
                && impl->local->pairingStatus(address) != QBluetoothLocalDevice::Unpaired;
        },
        Qt::BlockingQueuedConnection);
    return paired;
}

void BLEQtCentral::connectPeripheral(const QString &identity)
{
    {
        std::lock_guard guard(d->lock);
        auto it = d->peripherals.find(identity);
        if (it == d->peripherals.end())
            return;
        if (it->state == BLEPeripheralState::Disconnected)
            it->state = BLEPeripheralState::Connecting;
    }
    d->run([impl = d.get(), identity] { impl->connect(identity); });
}

void BLEQtCentral::cancelPeripheralConnection(const QString &identity)
{
    d->run([impl = d.get(), identity] {
        QLowEnergyController *controller = nullptr;
        {
            std::lock_guard guard(impl->lock);
            const auto it = impl->peripherals.constFind(identity);
            if (it != impl->peripherals.cend())
                controller = it->controller;
        }
        if (controller)
            controller->disconnectFromDevice();
    });
}

void BLEQtCentral::setPeripheralDelegate(const QString &identity, std::weak_ptr<BLEPeripheralDelegate> delegate)
{
    std::lock_guard guard(d->lock);
    const auto it = d->peripherals.find(identity);
    if (it != d->peripherals.end())
        it->delegate = std::move(delegate);
}

void BLEQtCentral::discoverServices(const QString &identity, const QStringList &services)
{
    {
        std::lock_guard guard(d->lock);
        const auto it = d->peripherals.find(identity);
        if (it == d->peripherals.end())
            return;
        it->wantedServices = services;
    }
    d->run([impl = d.get(), identity] {
        QLowEnergyController *controller = nullptr;
        {
            std::lock_guard guard(impl->lock);
            controller = impl->peripherals.value(identity).controller;
        }
        if (controller)
            controller->discoverServices();
    });
}

QStringList BLEQtCentral::services(const QString &identity) const
{
    std::lock_guard guard(d->lock);
    return d->peripherals.value(identity).services;
}

void BLEQtCentral::discoverCharacteristics(const QString &identity, const QString &service,
                                           const QStringList &characteristics)
{
    d->run([impl = d.get(), identity, service, characteristics] {
        impl->characteristicsFor(identity, service, characteristics);
    });
}

QStringList BLEQtCentral::characteristics(const QString &identity, const QString &service) const
{
    std::lock_guard guard(d->lock);
    return d->peripherals.value(identity).characteristics.value(BLEUuid::stringRepresentation(service));
}

void BLEQtCentral::readValue(const QString &identity, const QString &service, const QString &characteristic)
{
    d->run([impl = d.get(), identity, service, characteristic] {
        QLowEnergyService *object = impl->serviceObject(identity, service);
        const QLowEnergyCharacteristic c = object ? object->characteristic(toUuid(characteristic))
                                                  : QLowEnergyCharacteristic();
        if (!c.isValid()) {
            std::lock_guard guard(impl->lock);
            impl->deliverToPeripheral(identity, [service, characteristic](BLEPeripheralDelegate &p) {
                p.didUpdateValueForCharacteristic(service, characteristic, QStringLiteral("Not connected"));
            });
            return;
        }
        object->readCharacteristic(c);
    });
}

void BLEQtCentral::writeValueWithResponse(const QString &identity, const QString &service,
                                          const QString &characteristic, const QByteArray &value)
{
    d->run([impl = d.get(), identity, service, characteristic, value] {
        QLowEnergyService *object = impl->serviceObject(identity, service);
        const QLowEnergyCharacteristic c = object ? object->characteristic(toUuid(characteristic))
                                                  : QLowEnergyCharacteristic();
        if (!c.isValid()) {
            std::lock_guard guard(impl->lock);
            impl->deliverToPeripheral(identity, [service, characteristic](BLEPeripheralDelegate &p) {
                p.didWriteValueForCharacteristic(service, characteristic, QStringLiteral("Not connected"));
            });
            return;
        }
        object->writeCharacteristic(c, value, QLowEnergyService::WriteWithResponse);
    });
}

void BLEQtCentral::setNotifyValue(const QString &identity, const QString &service, const QString &characteristic,
                                  bool on)
{
    {
        std::lock_guard guard(d->lock);
        auto it = d->peripherals.find(identity);
        if (it == d->peripherals.end())
            return;
        if (on)
            it->notifying.insert(key(service, characteristic));
        else
            it->notifying.remove(key(service, characteristic));
    }
    d->run([impl = d.get(), identity, service, characteristic, on] {
        QLowEnergyService *object = impl->serviceObject(identity, service);
        if (!object)
            return;
        const QLowEnergyCharacteristic c = object->characteristic(toUuid(characteristic));
        const QLowEnergyDescriptor cccd =
            c.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
        if (cccd.isValid())
            object->writeDescriptor(cccd, on ? QLowEnergyCharacteristic::CCCDEnableNotification
                                             : QLowEnergyCharacteristic::CCCDDisable);
    });
}

QByteArray BLEQtCentral::value(const QString &identity, const QString &service, const QString &characteristic) const
{
    std::lock_guard guard(d->lock);
    return d->peripherals.value(identity).values.value(key(service, characteristic));
}

bool BLEQtCentral::isNotifying(const QString &identity, const QString &service, const QString &characteristic) const
{
    std::lock_guard guard(d->lock);
    return d->peripherals.value(identity).notifying.contains(key(service, characteristic));
}

} // namespace qv
