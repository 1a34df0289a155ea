#include "platform/ble/BLESimulatedCentral.h"

#include "platform/ble/BLEDelegateDelivery.h"
#include "platform/foundation/SerialQueue.h"

#include <QSet>

namespace qv {

namespace {
const QString kNotConnected = QStringLiteral("Peripheral not connected");
const QString kPoweredOff = QStringLiteral("Radio powered off");
const QString kConnectFailed = QStringLiteral("Connection failed");
} // namespace

BLESimulatedPeripheral BLESimulatedPeripheral::makerDevice(const QString &identity, const QString &name,
                                                           const QByteArray &pnpID, bool paired)
{
    BLESimulatedPeripheral p;
    p.identity = identity;
    p.name = name;
    p.paired = paired;
    p.services = {
        {QStringLiteral("180a"),
         {{QStringLiteral("2a26"), QByteArrayLiteral("1.0.0")},
          {QStringLiteral("2a29"), QByteArrayLiteral("Quorvik")},
          {QStringLiteral("2a50"), pnpID}}},
        {QLatin1String(kVendorService), {{QLatin1String(kVendorWrite), {}}, {QLatin1String(kVendorRead), {}}}},
        {QStringLiteral("180f"), {{QStringLiteral("2a19"), QByteArray(1, char(80))}}},
    };
    return p;
}

struct BLESimulatedCentral::Impl : std::enable_shared_from_this<Impl>
{
    struct Entry
    {
        BLESimulatedPeripheral peripheral;
        BLEPeripheralState state = BLEPeripheralState::Disconnected;
        bool fails = false;
        QList<QByteArray> writes;
        int connects = 0;
        int cancels = 0;
        QStringList services;
        QMap<QString, QStringList> characteristics;
        QSet<QString> notifying; // "service|characteristic"
        std::weak_ptr<BLEPeripheralDelegate> delegate;
    };

    mutable std::mutex lock;
    BLECentralState state;
    BLECentralDelegate *delegate = nullptr;
    SerialQueue *queue = nullptr;
    QMap<QString, Entry> peripherals;
    bool scanning = false;
    QString scanService;
    bool hold = false;

    static QString key(const QString &service, const QString &characteristic)
    {
        return service.toLower() + QLatin1Char('|') + characteristic.toLower();
    }

    Entry *find(const QString &identity)
    {
        auto it = peripherals.find(identity);
        return it == peripherals.end() ? nullptr : &*it;
    }

    static BLESimulatedService *service(Entry &e, const QString &uuid)
    {
        for (BLESimulatedService &s : e.peripheral.services)
            if (s.uuid.compare(uuid, Qt::CaseInsensitive) == 0)
                return &s;
        return nullptr;
    }

    static bool hasService(const BLESimulatedPeripheral &p, const QString &uuid)
    {
        for (const BLESimulatedService &s : p.services)
            if (s.uuid.compare(uuid, Qt::CaseInsensitive) == 0)
                return true;
        return false;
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

    void link(const QString &identity)
    {
        Entry *e = find(identity);
        if (!e || e->state != BLEPeripheralState::Connecting || hold || state != BLECentralState::PoweredOn)
            return;
        if (e->fails) {
            e->state = BLEPeripheralState::Disconnected;
            deliver([identity](BLECentralDelegate &d) { d.didFailToConnectPeripheral(identity, kConnectFailed); });
            return;
        }
        e->state = BLEPeripheralState::Connected;
        deliver([identity](BLECentralDelegate &d) { d.didConnectPeripheral(identity); });
    }

    void unlink(const QString &identity, const QString &error)
    {
        Entry *e = find(identity);
        if (!e || e->state == BLEPeripheralState::Disconnected)
            return;
        const bool wasConnected = e->state == BLEPeripheralState::Connected;
        e->state = BLEPeripheralState::Disconnected;
        e->services.clear();
        e->characteristics.clear();
        e->notifying.clear();
        if (wasConnected)
            deliver([identity, error](BLECentralDelegate &d) { d.didDisconnectPeripheral(identity, error); });
    }

    void announce(const BLESimulatedPeripheral &p)
    {
        if (scanning && p.advertising && hasService(p, scanService)) {
            const QString identity = p.identity;
            deliver([identity](BLECentralDelegate &d) { d.didDiscoverPeripheral(identity); });
        }
    }
};

BLESimulatedCentral::BLESimulatedCentral(BLECentralState initialState) : d(std::make_shared<Impl>())
{
    d->state = initialState;
}

BLESimulatedCentral::~BLESimulatedCentral()
{
    std::lock_guard guard(d->lock);
    d->delegate = nullptr;
    d->queue = nullptr;
}

void BLESimulatedCentral::setPoweredOn(bool on)
{
    std::lock_guard guard(d->lock);
    const BLECentralState state = on ? BLECentralState::PoweredOn : BLECentralState::PoweredOff;
    if (state == d->state)
        return;
    d->state = state;
    d->deliver([state](BLECentralDelegate &delegate) { delegate.centralManagerDidUpdateState(state); });
    for (auto it = d->peripherals.begin(); it != d->peripherals.end(); ++it) {
        if (on)
            d->link(it.key());
        else if (it->state == BLEPeripheralState::Connected)
            d->unlink(it.key(), kPoweredOff);
    }
    if (!on)
        d->scanning = false;
}

void BLESimulatedCentral::addPeripheral(const BLESimulatedPeripheral &peripheral)
{
    std::lock_guard guard(d->lock);
    Impl::Entry entry;
    entry.peripheral = peripheral;
    if (peripheral.heldConnectedBySystem)
        entry.state = BLEPeripheralState::Connected;
    d->peripherals.insert(peripheral.identity, entry);
    d->announce(peripheral);
}

void BLESimulatedCentral::setConnectFails(const QString &identity, bool fails)
{
    std::lock_guard guard(d->lock);
    if (Impl::Entry *e = d->find(identity))
        e->fails = fails;
}

void BLESimulatedCentral::holdConnects(bool hold)
{
    std::lock_guard guard(d->lock);
    d->hold = hold;
    if (!hold)
        for (auto it = d->peripherals.begin(); it != d->peripherals.end(); ++it)
            d->link(it.key());
}

void BLESimulatedCentral::dropLink(const QString &identity, const QString &error)
{
    std::lock_guard guard(d->lock);
    d->unlink(identity, error);
}

QList<QByteArray> BLESimulatedCentral::writes(const QString &identity) const
{
    std::lock_guard guard(d->lock);
    const auto it = d->peripherals.constFind(identity);
    return it == d->peripherals.cend() ? QList<QByteArray> {} : it->writes;
}

int BLESimulatedCentral::connectRequests(const QString &identity) const
{
    std::lock_guard guard(d->lock);
    const auto it = d->peripherals.constFind(identity);
    return it == d->peripherals.cend() ? 0 : it->connects;
}

int BLESimulatedCentral::cancelRequests(const QString &identity) const
{
    std::lock_guard guard(d->lock);
    const auto it = d->peripherals.constFind(identity);
    return it == d->peripherals.cend() ? 0 : it->cancels;
}

bool BLESimulatedCentral::isScanning() const
{
    std::lock_guard guard(d->lock);
    return d->scanning;
}

void BLESimulatedCentral::notify(const QString &identity, const QString &service, const QString &characteristic,
                                 const QByteArray &value)
{
    std::lock_guard guard(d->lock);
    Impl::Entry *e = d->find(identity);
    BLESimulatedService *s = e ? Impl::service(*e, service) : nullptr;
    if (!s || e->state != BLEPeripheralState::Connected)
        return;
    for (auto it = s->characteristics.begin(); it != s->characteristics.end(); ++it)
        if (it.key().compare(characteristic, Qt::CaseInsensitive) == 0)
            *it = value;
    if (e->notifying.contains(Impl::key(service, characteristic)))
        d->deliverToPeripheral(identity, [service, characteristic](BLEPeripheralDelegate &p) {
            p.didUpdateValueForCharacteristic(service, characteristic, {});
        });
}

void BLESimulatedCentral::setDelegate(BLECentralDelegate *delegate, SerialQueue *queue)
{
    std::lock_guard guard(d->lock);
    d->delegate = delegate;
    d->queue = delegate ? queue : nullptr;
    // A new delegate hears the current state first.
    const BLECentralState state = d->state;
    d->deliver([state](BLECentralDelegate &target) { target.centralManagerDidUpdateState(state); });
}

BLECentralState BLESimulatedCentral::state() const
{
    std::lock_guard guard(d->lock);
    return d->state;
}

void BLESimulatedCentral::scanForPeripheralsWithService(const QString &service)
{
    std::lock_guard guard(d->lock);
    if (d->state != BLECentralState::PoweredOn)
        return;
    d->scanning = true;
    d->scanService = service;
    for (const Impl::Entry &e : std::as_const(d->peripherals))
        if (e.state == BLEPeripheralState::Disconnected)
            d->announce(e.peripheral);
}

void BLESimulatedCentral::stopScan()
{
    std::lock_guard guard(d->lock);
    d->scanning = false;
}

QStringList BLESimulatedCentral::retrieveConnectedPeripheralsWithService(const QString &service)
{
    std::lock_guard guard(d->lock);
    QStringList found;
    for (const Impl::Entry &e : std::as_const(d->peripherals))
        if (e.state == BLEPeripheralState::Connected && Impl::hasService(e.peripheral, service))
            found.append(e.peripheral.identity);
    return found;
}

bool BLESimulatedCentral::retrievePeripheral(const QString &identity)
{
    std::lock_guard guard(d->lock);
    return d->find(identity) != nullptr;
}

QString BLESimulatedCentral::peripheralName(const QString &identity) const
{
    std::lock_guard guard(d->lock);
    const auto it = d->peripherals.constFind(identity);
    return it == d->peripherals.cend() ? QString() : it->peripheral.name;
}

BLEPeripheralState BLESimulatedCentral::peripheralState(const QString &identity) const
{
    std::lock_guard guard(d->lock);
    const auto it = d->peripherals.constFind(identity);
    return it == d->peripherals.cend() ? BLEPeripheralState::Disconnected : it->state;
}

bool BLESimulatedCentral::isPeripheralPaired(const QString &identity) const
{
    std::lock_guard guard(d->lock);
    const auto it = d->peripherals.constFind(identity);
    return it != d->peripherals.cend() && it->peripheral.paired;
}

void BLESimulatedCentral::connectPeripheral(const QString &identity)
{
    std::lock_guard guard(d->lock);
    Impl::Entry *e = d->find(identity);
    if (!e)
        return;
    ++e->connects;
    if (e->state == BLEPeripheralState::Connected) {
        // Held by the system already: the link is reported at once.
        d->deliver([identity](BLECentralDelegate &target) { target.didConnectPeripheral(identity); });
        return;
    }
    e->state = BLEPeripheralState::Connecting;
    d->link(identity);
}

void BLESimulatedCentral::cancelPeripheralConnection(const QString &identity)
{
    std::lock_guard guard(d->lock);
    Impl::Entry *e = d->find(identity);
    if (!e)
        return;
    ++e->cancels;
    if (e->state == BLEPeripheralState::Connecting)
        e->state = BLEPeripheralState::Disconnected;
    else
        d->unlink(identity, {});
}

void BLESimulatedCentral::setPeripheralDelegate(const QString &identity,
                                                std::weak_ptr<BLEPeripheralDelegate> delegate)
{
    std::lock_guard guard(d->lock);
    if (Impl::Entry *e = d->find(identity))
        e->delegate = std::move(delegate);
}

void BLESimulatedCentral::discoverServices(const QString &identity, const QStringList &services)
{
    std::lock_guard guard(d->lock);
    Impl::Entry *e = d->find(identity);
    if (!e || e->state != BLEPeripheralState::Connected)
        return;
    e->services.clear();
    for (const BLESimulatedService &s : std::as_const(e->peripheral.services))
        if (services.contains(s.uuid, Qt::CaseInsensitive))
            e->services.append(s.uuid);
    d->deliverToPeripheral(identity, [](BLEPeripheralDelegate &p) { p.didDiscoverServices({}); });
}

QStringList BLESimulatedCentral::services(const QString &identity) const
{
    std::lock_guard guard(d->lock);
    const auto it = d->peripherals.constFind(identity);
    return it == d->peripherals.cend() ? QStringList {} : it->services;
}

void BLESimulatedCentral::discoverCharacteristics(const QString &identity, const QString &service,
                                                  const QStringList &characteristics)
{
    std::lock_guard guard(d->lock);
    Impl::Entry *e = d->find(identity);
    BLESimulatedService *s = e ? Impl::service(*e, service) : nullptr;
    if (!s || e->state != BLEPeripheralState::Connected)
        return;
    QStringList found;
    for (auto it = s->characteristics.cbegin(); it != s->characteristics.cend(); ++it)
        if (characteristics.contains(it.key(), Qt::CaseInsensitive))
            found.append(it.key());
    e->characteristics.insert(service.toLower(), found);
    d->deliverToPeripheral(identity,
                           [service](BLEPeripheralDelegate &p) { p.didDiscoverCharacteristicsForService(service, {}); });
}

QStringList BLESimulatedCentral::characteristics(const QString &identity, const QString &service) const
{
    std::lock_guard guard(d->lock);
    const auto it = d->peripherals.constFind(identity);
    return it == d->peripherals.cend() ? QStringList {} : it->characteristics.value(service.toLower());
}

void BLESimulatedCentral::readValue(const QString &identity, const QString &service, const QString &characteristic)
{
    std::lock_guard guard(d->lock);
    Impl::Entry *e = d->find(identity);
    const QString error = e && e->state == BLEPeripheralState::Connected ? QString() : kNotConnected;
    if (!e)
        return;
    d->deliverToPeripheral(identity, [service, characteristic, error](BLEPeripheralDelegate &p) {
        p.didUpdateValueForCharacteristic(service, characteristic, error);
    });
}

void BLESimulatedCentral::writeValueWithResponse(const QString &identity, const QString &service,
                                                 const QString &characteristic, const QByteArray &value)
{
    std::lock_guard guard(d->lock);
    Impl::Entry *e = d->find(identity);
    if (!e)
        return;
    const bool connected = e->state == BLEPeripheralState::Connected;
    if (connected)
        e->writes.append(value);
    d->deliverToPeripheral(identity, [service, characteristic, connected](BLEPeripheralDelegate &p) {
        p.didWriteValueForCharacteristic(service, characteristic, connected ? QString() : kNotConnected);
    });
    const bool vendorWrite =
        characteristic.compare(QLatin1String(BLESimulatedPeripheral::kVendorWrite), Qt::CaseInsensitive) == 0;
    if (!connected || !vendorWrite || !e->peripheral.answer)
        return;
    const QByteArray answer = e->peripheral.answer(value);
    BLESimulatedService *vendor = Impl::service(*e, QLatin1String(BLESimulatedPeripheral::kVendorService));
    if (answer.isEmpty() || !vendor)
        return;
    const QString read = QLatin1String(BLESimulatedPeripheral::kVendorRead);
    vendor->characteristics.insert(read, answer);
    if (e->notifying.contains(Impl::key(vendor->uuid, read)))
        d->deliverToPeripheral(identity, [service = vendor->uuid, read](BLEPeripheralDelegate &p) {
            p.didUpdateValueForCharacteristic(service, read, {});
        });
}

void BLESimulatedCentral::setNotifyValue(const QString &identity, const QString &service,
                                         const QString &characteristic, bool on)
{
    std::lock_guard guard(d->lock);
    Impl::Entry *e = d->find(identity);
    if (!e || e->state != BLEPeripheralState::Connected)
        return;
    if (on)
        e->notifying.insert(Impl::key(service, characteristic));
    else
        e->notifying.remove(Impl::key(service, characteristic));
    d->deliverToPeripheral(identity, [service, characteristic](BLEPeripheralDelegate &p) {
        p.didUpdateNotificationStateForCharacteristic(service, characteristic, {});
    });
}

QByteArray BLESimulatedCentral::value(const QString &identity, const QString &service,
                                      const QString &characteristic) const
{
    std::lock_guard guard(d->lock);
    Impl::Entry *e = d->find(identity);
    BLESimulatedService *s = e ? Impl::service(*e, service) : nullptr;
    if (!s)
        return {};
    for (auto it = s->characteristics.cbegin(); it != s->characteristics.cend(); ++it)
        if (it.key().compare(characteristic, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

bool BLESimulatedCentral::isNotifying(const QString &identity, const QString &service,
                                      const QString &characteristic) const
{
    std::lock_guard guard(d->lock);
    const auto it = d->peripherals.constFind(identity);
    return it != d->peripherals.cend() && it->notifying.contains(Impl::key(service, characteristic));
}

} // namespace qv
