#include "engine/devices/QvDeviceDiscovery.h"

#include "engine/devices/QvDeviceDiscoveryProtocol.h"

#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

constexpr const char *kMousemat = "Mousemat";
constexpr const char *kHeadset = "Headset";
constexpr const char *kMicrophone = "Microphone";

// Where an entry has no USB interface number (uhid, and Bluetooth HID
// reached as another bus), the interface that interface 0 stands for is the
// one with the device type's own top-level usage.
struct PrimaryUsage
{
    const char *deviceType;
    qv::hid::HidUsage usage;
};

constexpr PrimaryUsage kPrimaryUsages[] = {
    {"Mouse", qv::hid::kMouseUsage},
    {"Keyboard", qv::hid::kKeyboardUsage},
    {"Keypad", qv::hid::kKeyboardUsage},
    {"Keypad", qv::hid::kKeypadUsage},
};

bool hasPrimaryUsage(const QString &deviceType, const qv::hid::HidDeviceInfo &entry)
{
    for (const PrimaryUsage &primary : kPrimaryUsages) {
        if (deviceType != QLatin1String(primary.deviceType))
            continue;
        if (std::find(entry.usages.begin(), entry.usages.end(), primary.usage) != entry.usages.end())
            return true;
    }
    return false;
}

} // namespace

struct QvDeviceDiscovery::State
{
    quint16 pid = 0;
    QString deviceType;
    quint16 vendorID = 0;
    std::shared_ptr<qv::hid::HidBackend> backend;
    qv::hid::WatcherId watcher = 0;
    std::atomic<bool> devFound {false};

    std::mutex lock;                       // guards the fields below
    QvDeviceDiscoveryProtocol *delegate;   // cleared at teardown
    quint64 removalEntry = 0;              // the found entry, 0 when none

    bool isMousematOrHeadset() const
    {
        return deviceType == QLatin1String(kMousemat) || deviceType == QLatin1String(kHeadset);
    }

    bool qualifies(const qv::hid::HidDeviceInfo &entry) const
    {
        return entry.interfaceNumber == 0 || entry.transport == QLatin1String(qv::hid::kTransportBluetooth)
            || entry.transport == QLatin1String(qv::hid::kTransportBluetoothLowEnergy)
            || deviceType == QLatin1String(kHeadset) || deviceType == QLatin1String(kMicrophone)
            || deviceType == QLatin1String(kMousemat)
            || (entry.interfaceNumber == qv::hid::kNoInterfaceNumber && hasPrimaryUsage(deviceType, entry));
    }

    QvDeviceDiscoveryProtocol *currentDelegate()
    {
        std::lock_guard guard(lock);
        return delegate;
    }

    // Backend thread.
    void arrived(const std::shared_ptr<State> &self, const std::vector<qv::hid::HidDeviceInfo> &entries)
    {
        bool foundInRun = false;
        for (const qv::hid::HidDeviceInfo &service : entries) {
            if (foundInRun)
                break;
            if (deviceType == QLatin1String(kMousemat) && devFound)
                continue;
            const quint16 productID = service.productID;
            if (deviceType == QLatin1String(kHeadset) && devFound)
                continue;
            if (productID != pid)
                continue;
            const bool found = find(self, entries);
            if (isMousematOrHeadset())
                devFound = found;
            foundInRun = found;
        }
    }

    // The first qualifying entry of the product in this run.
    bool find(const std::shared_ptr<State> &self, const std::vector<qv::hid::HidDeviceInfo> &entries)
    {
        for (const qv::hid::HidDeviceInfo &entry : entries) {
            if (entry.productID != pid || entry.vendorID != vendorID || !qualifies(entry))
                continue;
            const QVariantMap details {
                {QStringLiteral("device"), QVariant::fromValue<quint64>(entry.id)},
                {QStringLiteral("connection"), QVariant::fromValue<quint64>(entry.id)},
                {QStringLiteral("isbluetooth"), entry.transport == QLatin1String(qv::hid::kTransportBluetooth)},
                {QStringLiteral("isBTLEDevice"),
                 entry.transport == QLatin1String(qv::hid::kTransportBluetoothLowEnergy)},
            };
            const std::weak_ptr<State> weak = self;
            qv::MainQueue::async([weak, details] {
                if (const auto state = weak.lock())
                    state->deviceFoundWithDetails(details);
            });
            (void)qv::DistributedNotificationCenter::defaultCenter().post(
                QString::fromLatin1(kAttachedNotification).arg(pid));
            std::lock_guard guard(lock);
            removalEntry = entry.id;
            return true;
        }
        return false;
    }

    // Backend thread.
    void removed(const std::shared_ptr<State> &self, quint64 entryID)
    {
        {
            std::lock_guard guard(lock);
            if (entryID == 0 || entryID != removalEntry)
                return;
            removalEntry = 0;
        }
        (void)qv::DistributedNotificationCenter::defaultCenter().post(
            QString::fromLatin1(kRemovedNotification).arg(pid));
        const std::weak_ptr<State> weak = self;
        qv::MainQueue::async([weak] {
            const auto state = weak.lock();
            if (!state)
                return;
            if (state->isMousematOrHeadset())
                state->devFound = false;
            if (QvDeviceDiscoveryProtocol *target = state->currentDelegate())
                target->deviceRemovedWithPID(state->pid);
        });
    }

    // Main thread.
    void deviceFoundWithDetails(const QVariantMap &details)
    {
        const QvServiceHandle service = details.value(QStringLiteral("device")).toULongLong();
        const QvConnectionHandle connection = details.value(QStringLiteral("connection")).toULongLong();
        const bool isBluetooth = details.value(QStringLiteral("isbluetooth")).toBool();
        const bool isBTLEDevice = details.value(QStringLiteral("isBTLEDevice")).toBool();
        if (service == 0 || connection == 0)
            return;
        QvDeviceDiscoveryProtocol *target = currentDelegate();
        if (!target)
            return;
        if (isBTLEDevice)
            target->deviceFoundWithPIDServiceIsBTLEDeviceAndConnection(pid, service, isBTLEDevice, connection);
        else
            target->deviceFoundWithPIDServiceIsBluetoothAndConnection(pid, service, isBluetooth, connection);
    }
};

QvDeviceDiscovery::QvDeviceDiscovery(std::shared_ptr<State> state) : d(std::move(state)) {}

std::unique_ptr<QvDeviceDiscovery> QvDeviceDiscovery::initWithPid(quint16 pid, const QString &deviceType,
                                                                  QvDeviceDiscoveryProtocol *delegate,
                                                                  std::shared_ptr<qv::hid::HidBackend> backend,
                                                                  quint16 vendorID)
{
    if (!delegate || !backend)
        return nullptr;
    auto state = std::make_shared<State>();
    state->pid = pid;
    state->deviceType = deviceType;
    state->vendorID = vendorID;
    state->delegate = delegate;
    state->backend = std::move(backend);
    std::unique_ptr<QvDeviceDiscovery> discovery(new QvDeviceDiscovery(state));
    const std::weak_ptr<State> weak = state;
    state->watcher = state->backend->addWatcher(
        vendorID,
        [weak](const std::vector<qv::hid::HidDeviceInfo> &entries) {
            if (const auto self = weak.lock())
                self->arrived(self, entries);
        },
        [weak](quint64 entryID) {
            if (const auto self = weak.lock())
                self->removed(self, entryID);
        });
    return discovery;
}

QvDeviceDiscovery::~QvDeviceDiscovery()
{
    d->backend->removeWatcher(d->watcher);
    std::lock_guard guard(d->lock);
    d->delegate = nullptr;
    d->removalEntry = 0;
}

bool QvDeviceDiscovery::verifyPID(quint16 pid) const
{
    return pid == d->pid;
}

quint16 QvDeviceDiscovery::getPid() const
{
    return d->pid;
}

QString QvDeviceDiscovery::deviceType() const
{
    return d->deviceType;
}

bool QvDeviceDiscovery::devFound() const
{
    return d->devFound;
}

void QvDeviceDiscovery::setDevFound(bool found)
{
    d->devFound = found;
}

void QvDeviceDiscovery::deviceFoundWithDetails(const QVariantMap &details)
{
    d->deviceFoundWithDetails(details);
}
