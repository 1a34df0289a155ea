#include "platform/hid/HidapiBackend.h"

#include "platform/hid/HidReportDescriptor.h"

#include <hidapi.h>
#include <libudev.h>

#include <QFile>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace qv::hid {

namespace {

// The kernel's own bound on a report descriptor.
constexpr qint64 kMaxDescriptorSize = 4096;

struct UdevDeleter
{
    void operator()(udev *u) const { udev_unref(u); }
    void operator()(udev_device *dev) const { udev_device_unref(dev); }
    void operator()(udev_enumerate *e) const { udev_enumerate_unref(e); }
    void operator()(udev_monitor *m) const { udev_monitor_unref(m); }
};
template <typename T>
using UdevPtr = std::unique_ptr<T, UdevDeleter>;

// HID_ID is "bus:vendor:product" in hexadecimal, e.g. "0003:0000D04D:000004D2".
bool parseHidID(const char *text, HidDeviceInfo *info)
{
    if (!text)
        return false;
    const QList<QByteArray> parts = QByteArray(text).split(':');
    if (parts.size() != 3)
        return false;
    bool okBus = false, okVendor = false, okProduct = false;
    const uint bus = parts[0].toUInt(&okBus, 16);
    const uint vendor = parts[1].toUInt(&okVendor, 16);
    const uint product = parts[2].toUInt(&okProduct, 16);
    if (!okBus || !okVendor || !okProduct || vendor > 0xFFFF || product > 0xFFFF)
        return false;
    info->vendorID = quint16(vendor);
    info->productID = quint16(product);
    // Bluetooth LE HID also reaches hidraw on the Bluetooth bus; this layer
    // cannot tell them apart, the Bluetooth LE stack reports those itself.
    info->transport = QLatin1String(bus == 0x05 ? kTransportBluetooth : kTransportUSB);
    return true;
}

// The hidraw node's properties, from its HID parent and (over USB) its
// interface.
std::optional<HidDeviceInfo> describe(udev_device *hidraw)
{
    const char *node = udev_device_get_devnode(hidraw);
    udev_device *hid = udev_device_get_parent_with_subsystem_devtype(hidraw, "hid", nullptr);
    if (!node || !hid)
        return std::nullopt;
    HidDeviceInfo info;
    if (!parseHidID(udev_device_get_property_value(hid, "HID_ID"), &info))
        return std::nullopt;
    info.path = QString::fromLocal8Bit(node);
    // The descriptor as the kernel holds it (sysfs, binary).
    if (const char *hidPath = udev_device_get_syspath(hid)) {
        QFile descriptor(QString::fromLocal8Bit(hidPath) + QLatin1String("/report_descriptor"));
        if (descriptor.open(QIODevice::ReadOnly))
            info.usages = HidReportDescriptor::topLevelUsages(descriptor.read(kMaxDescriptorSize));
    }
    // The USB device's product string; over other buses the name the HID
    // layer was given.
    if (udev_device *usb = udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_device");
        usb && udev_device_get_sysattr_value(usb, "product"))
        info.product = QString::fromUtf8(udev_device_get_sysattr_value(usb, "product")).trimmed();
    else if (const char *name = udev_device_get_property_value(hid, "HID_NAME"))
        info.product = QString::fromUtf8(name).trimmed();
    if (udev_device *usbInterface = udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_interface")) {
        bool ok = false;
        const int number = QByteArray(udev_device_get_sysattr_value(usbInterface, "bInterfaceNumber")).toInt(&ok, 16);
        if (ok)
            info.interfaceNumber = number;
    }
    return info;
}

class HidapiDevice final : public HidDevice
{
public:
    explicit HidapiDevice(hid_device *device) : _device(device) {}
    ~HidapiDevice() override { hid_close(_device); }

    bool setReport(int reportType, quint8 reportID, std::span<const quint8> report,
                   std::chrono::milliseconds timeLimit) override
    {
        // hidapi takes the report id as the first byte, also a 0 for
        // unnumbered reports.
        std::vector<unsigned char> bytes(report.size() + 1);
        bytes[0] = reportID;
        std::copy(report.begin(), report.end(), bytes.begin() + 1);
        std::lock_guard guard(_lock);
        const auto start = std::chrono::steady_clock::now();
        int written = -1;
        if (reportType == feature)
            written = hid_send_feature_report(_device, bytes.data(), bytes.size());
        else if (reportType == output)
            written = hid_write(_device, bytes.data(), bytes.size());
        return written >= 0 && std::chrono::steady_clock::now() - start <= timeLimit;
    }

    std::optional<QByteArray> getReport(int reportType, quint8 reportID, std::size_t capacity,
                                        std::chrono::milliseconds timeLimit) override
    {
        if (capacity == 0)
            return std::nullopt;
        // hidapi hands the id byte on as hidraw reads it, also the 0 of an
        // unnumbered report.
        std::vector<unsigned char> bytes(capacity, 0);
        bytes[0] = reportID;
        std::lock_guard guard(_lock);
        const auto start = std::chrono::steady_clock::now();
        int read = -1;
        if (reportType == feature)
            read = hid_get_feature_report(_device, bytes.data(), bytes.size());
        else if (reportType == input)
            read = hid_get_input_report(_device, bytes.data(), bytes.size());
        if (read < 0 || std::chrono::steady_clock::now() - start > timeLimit)
            return std::nullopt;
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), std::min<qsizetype>(read, qsizetype(capacity)));
    }

private:
    std::mutex _lock;
    hid_device *_device;
};

} // namespace

struct HidapiBackend::State
{
    struct Watcher
    {
        quint16 vendorID;
        Arrived arrived;
        Removed removed;
    };

    std::recursive_mutex callLock; // held while watchers run
    std::mutex lock;
    UdevPtr<udev> context {udev_new()};
    std::map<WatcherId, Watcher> watchers;
    QHash<QString, HidDeviceInfo> known; // by node
    QHash<quint64, QString> nodes;       // by id
    quint64 nextEntry = 1;
    WatcherId nextWatcher = 1;
    std::thread monitor;
    std::atomic<bool> stop {false};
    // Written once to end the monitor; the monitor sleeps on it and the
    // udev descriptor alone, so an idle process is not woken.
    int stopEvent = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    bool hidapiReady = hid_init() == 0;

    ~State()
    {
        if (stopEvent >= 0)
            ::close(stopEvent);
    }

    void requestStop()
    {
        stop = true;
        if (stopEvent >= 0) {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = ::write(stopEvent, &one, sizeof one);
        }
    }

    HidDeviceInfo remember(HidDeviceInfo info)
    {
        std::lock_guard guard(lock);
        const auto it = known.constFind(info.path);
        if (it != known.constEnd()) {
            if (it->vendorID == info.vendorID && it->productID == info.productID && it->transport == info.transport
                && it->interfaceNumber == info.interfaceNumber && it->usages == info.usages)
                return *it;
            // The node went to another device while no monitor saw the change.
            nodes.remove(it->id);
        }
        info.id = nextEntry++;
        known.insert(info.path, info);
        nodes.insert(info.id, info.path);
        return info;
    }

    std::vector<HidDeviceInfo> scan(quint16 vendorID)
    {
        std::vector<HidDeviceInfo> found;
        if (!context)
            return found;
        UdevPtr<udev_enumerate> enumerate {udev_enumerate_new(context.get())};
        if (!enumerate || udev_enumerate_add_match_subsystem(enumerate.get(), "hidraw") < 0
            || udev_enumerate_scan_devices(enumerate.get()) < 0)
            return found;
        udev_list_entry *entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate.get()))
        {
            UdevPtr<udev_device> dev {udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry))};
            if (!dev)
                continue;
            if (const auto info = describe(dev.get()); info && info->vendorID == vendorID)
                found.push_back(remember(*info));
        }
        return found;
    }

    void run()
    {
        UdevPtr<udev_monitor> monitor {udev_monitor_new_from_netlink(context.get(), "udev")};
        if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor.get(), "hidraw", nullptr) < 0
            || udev_monitor_enable_receiving(monitor.get()) < 0)
            return;
        if (stopEvent < 0)
            return;
        pollfd fds[2] {{udev_monitor_get_fd(monitor.get()), POLLIN, 0}, {stopEvent, POLLIN, 0}};
        while (!stop.load()) {
            // No time-out: a device event or the stop request wakes it.
            if (::poll(fds, 2, -1) <= 0 || stop.load())
                continue;
            if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
                return; // the monitor's socket broke: nothing more will come
            if ((fds[0].revents & POLLIN) == 0)
                continue;
            UdevPtr<udev_device> dev {udev_monitor_receive_device(monitor.get())};
            if (!dev)
                continue;
            const QByteArray action = udev_device_get_action(dev.get());
            if (action == "add") {
                if (const auto info = describe(dev.get()))
                    arrived(remember(*info));
            } else if (action == "remove") {
                removed(QString::fromLocal8Bit(udev_device_get_devnode(dev.get())));
            }
        }
    }

    void arrived(const HidDeviceInfo &info)
    {
        std::lock_guard calls(callLock);
        std::vector<Watcher> targets;
        {
            std::lock_guard guard(lock);
            for (const auto &[id, watcher] : watchers)
                if (watcher.vendorID == info.vendorID)
                    targets.push_back(watcher);
        }
        for (const Watcher &watcher : targets)
            watcher.arrived({info});
    }

    void removed(const QString &node)
    {
        std::lock_guard calls(callLock);
        std::vector<Watcher> targets;
        HidDeviceInfo info;
        {
            std::lock_guard guard(lock);
            if (!known.contains(node))
                return;
            info = known.take(node);
            nodes.remove(info.id);
            for (const auto &[id, watcher] : watchers)
                if (watcher.vendorID == info.vendorID)
                    targets.push_back(watcher);
        }
        for (const Watcher &watcher : targets)
            watcher.removed(info.id);
    }
};

HidapiBackend::HidapiBackend() : d(std::make_shared<State>()) {}

HidapiBackend::~HidapiBackend()
{
    d->requestStop();
    if (d->monitor.joinable())
        d->monitor.join();
    // hid_exit is left out: hidapi's state is shared by every backend of
    // the process.
}

std::shared_ptr<HidapiBackend> HidapiBackend::shared()
{
    static const std::shared_ptr<HidapiBackend> backend = std::make_shared<HidapiBackend>();
    return backend;
}

std::vector<HidDeviceInfo> HidapiBackend::enumerate(quint16 vendorID)
{
    return d->scan(vendorID);
}

WatcherId HidapiBackend::addWatcher(quint16 vendorID, Arrived arrived, Removed removed)
{
    if (!arrived || !removed || !d->context)
        return 0;
    std::lock_guard calls(d->callLock);
    WatcherId id = 0;
    {
        std::lock_guard guard(d->lock);
        id = d->nextWatcher++;
        d->watchers[id] = {vendorID, arrived, std::move(removed)};
        if (!d->monitor.joinable())
            d->monitor = std::thread([state = d.get()] { state->run(); });
    }
    const std::vector<HidDeviceInfo> present = d->scan(vendorID);
    if (!present.empty())
        arrived(present);
    return id;
}

void HidapiBackend::removeWatcher(WatcherId id)
{
    std::lock_guard calls(d->callLock);
    std::lock_guard guard(d->lock);
    d->watchers.erase(id);
}

std::unique_ptr<HidDevice> HidapiBackend::open(quint64 entryID)
{
    QString node;
    {
        std::lock_guard guard(d->lock);
        node = d->nodes.value(entryID);
    }
    if (node.isEmpty() || !d->hidapiReady)
        return nullptr;
    hid_device *device = hid_open_path(node.toLocal8Bit().constData());
    if (!device)
        return nullptr;
    return std::make_unique<HidapiDevice>(device);
}

} // namespace qv::hid
