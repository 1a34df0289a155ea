#include "platform/usb/UsbBackend.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <libusb.h>

#include <map>
#include <mutex>

namespace qv::usb {

// --- libusb ------------------------------------------------------------------

struct LibusbBackend::State
{
    struct Watcher
    {
        quint16 vendorID;
        quint16 productID;
        Arrived arrived;
        Removed removed;
        libusb_hotplug_callback_handle handle = 0;
    };

    libusb_context *context = nullptr;
    bool ready = libusb_init(&context) == 0;
    // Watchers run under callLock so removeWatcher can promise none is running.
    std::recursive_mutex callLock;
    std::mutex lock;
    std::map<UsbWatcherId, std::shared_ptr<Watcher>> watchers;
    UsbWatcherId nextWatcher = 1;
    std::thread events;
    std::atomic<bool> stop {false};

    ~State()
    {
        stop = true;
        if (events.joinable())
            events.join();
        if (ready)
            libusb_exit(context);
    }

    static quint64 idOf(libusb_device *device)
    {
        return (quint64(libusb_get_bus_number(device)) << 8) | libusb_get_device_address(device);
    }

    static int LIBUSB_CALL hotplug(libusb_context *, libusb_device *device, libusb_hotplug_event event, void *data)
    {
        auto *watcher = static_cast<Watcher *>(data);
        if (event == LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT) {
            watcher->removed(idOf(device));
            return 0;
        }
        libusb_device_descriptor descriptor {};
        if (libusb_get_device_descriptor(device, &descriptor) == 0)
            watcher->arrived({idOf(device), descriptor.idVendor, descriptor.idProduct, descriptor.bcdDevice});
        return 0;
    }

    void run()
    {
        while (!stop) {
            timeval wait {0, 200000};
            std::lock_guard calls(callLock);
            libusb_handle_events_timeout_completed(context, &wait, nullptr);
        }
    }
};

namespace {

class LibusbDevice final : public UsbDevice
{
public:
    LibusbDevice(std::shared_ptr<LibusbBackend::State> state, libusb_device_handle *handle)
        : _state(std::move(state)), _handle(handle)
    {
    }
    ~LibusbDevice() override { libusb_close(_handle); }

    std::optional<std::size_t> controlTransfer(const ControlSetup &setup, std::span<quint8> data,
                                               std::chrono::milliseconds timeLimit) override
    {
        if (data.size() > 0xFFFF)
            return std::nullopt;
        std::lock_guard guard(_lock);
        const int moved = libusb_control_transfer(_handle, setup.requestType, setup.request, setup.value, setup.index,
                                                  data.data(), quint16(data.size()), uint(timeLimit.count()));
        if (moved < 0)
            return std::nullopt;
        return std::size_t(moved);
    }

private:
    std::shared_ptr<LibusbBackend::State> _state; // the context outlives its handles
    std::mutex _lock;
    libusb_device_handle *_handle;
};

} // namespace

LibusbBackend::LibusbBackend() : d(std::make_shared<State>()) {}

LibusbBackend::~LibusbBackend() = default;

std::shared_ptr<LibusbBackend> LibusbBackend::shared()
{
    static const std::shared_ptr<LibusbBackend> backend = std::make_shared<LibusbBackend>();
    return backend;
}

UsbWatcherId LibusbBackend::addWatcher(quint16 vendorID, quint16 productID, Arrived arrived, Removed removed)
{
    if (!d->ready || !arrived || !removed || !libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG))
        return 0;
    auto watcher = std::make_shared<State::Watcher>(State::Watcher {vendorID, productID, std::move(arrived),
                                                                    std::move(removed)});
    std::lock_guard calls(d->callLock);
    // The devices present arrive during the registration, on this thread.
    const int events = LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT;
    if (libusb_hotplug_register_callback(d->context, events, LIBUSB_HOTPLUG_ENUMERATE, vendorID, productID,
                                         LIBUSB_HOTPLUG_MATCH_ANY, &State::hotplug, watcher.get(), &watcher->handle)
        != LIBUSB_SUCCESS)
        return 0;
    std::lock_guard guard(d->lock);
    const UsbWatcherId id = d->nextWatcher++;
    d->watchers[id] = watcher;
    if (!d->events.joinable())
        d->events = std::thread([state = d.get()] { state->run(); });
    return id;
}

void LibusbBackend::removeWatcher(UsbWatcherId id)
{
    std::lock_guard calls(d->callLock);
    std::lock_guard guard(d->lock);
    const auto it = d->watchers.find(id);
    if (it == d->watchers.end())
        return;
    libusb_hotplug_deregister_callback(d->context, it->second->handle);
    d->watchers.erase(it);
}

std::unique_ptr<UsbDevice> LibusbBackend::findDevice(quint16 vendorID, quint16 productID)
{
    if (!d->ready)
        return nullptr;
    libusb_device_handle *handle = libusb_open_device_with_vid_pid(d->context, vendorID, productID);
    if (!handle)
        return nullptr;
    return std::make_unique<LibusbDevice>(d, handle);
}

// --- simulated -----------------------------------------------------------------

struct SimulatedUsbBackend::State
{
    struct Watcher
    {
        std::pair<quint16, quint16> ids;
        std::shared_ptr<Arrived> arrived;
        std::shared_ptr<Removed> removed;
    };
    struct Present
    {
        quint64 id;
        quint16 releaseNumber;
    };

    std::recursive_mutex callLock;
    std::mutex lock;
    std::map<std::pair<quint16, quint16>, std::shared_ptr<Handler>> devices;
    std::map<std::pair<quint16, quint16>, Present> present;
    std::map<UsbWatcherId, Watcher> watchers;
    quint64 nextDevice = 1;
    UsbWatcherId nextWatcher = 1;

    std::vector<Watcher> watchersOf(std::pair<quint16, quint16> ids)
    {
        std::vector<Watcher> found;
        for (const auto &[id, watcher] : watchers)
            if (watcher.ids == ids)
                found.push_back(watcher);
        return found;
    }

    std::shared_ptr<Handler> handler(std::pair<quint16, quint16> ids)
    {
        std::lock_guard guard(lock);
        const auto it = devices.find(ids);
        return it == devices.end() ? nullptr : it->second;
    }
};

namespace {

class SimulatedUsbDevice final : public UsbDevice
{
public:
    SimulatedUsbDevice(std::shared_ptr<SimulatedUsbBackend::State> state, std::pair<quint16, quint16> ids)
        : _state(std::move(state)), _ids(ids)
    {
    }

    std::optional<std::size_t> controlTransfer(const ControlSetup &setup, std::span<quint8> data,
                                               std::chrono::milliseconds) override
    {
        const auto handler = _state->handler(_ids);
        if (!handler || !*handler)
            return std::nullopt;
        const std::optional<std::size_t> moved = (*handler)(setup, data);
        if (moved && *moved > data.size())
            return std::nullopt;
        return moved;
    }

private:
    std::shared_ptr<SimulatedUsbBackend::State> _state;
    std::pair<quint16, quint16> _ids;
};

} // namespace

SimulatedUsbBackend::SimulatedUsbBackend() : d(std::make_shared<State>()) {}

SimulatedUsbBackend::~SimulatedUsbBackend() = default;

void SimulatedUsbBackend::addDevice(quint16 vendorID, quint16 productID, Handler handler, quint16 releaseNumber)
{
    std::lock_guard calls(d->callLock);
    std::vector<State::Watcher> watchers;
    quint64 id = 0;
    {
        std::lock_guard guard(d->lock);
        d->devices[{vendorID, productID}] = std::make_shared<Handler>(std::move(handler));
        id = d->nextDevice++;
        d->present[{vendorID, productID}] = {id, releaseNumber};
        watchers = d->watchersOf({vendorID, productID});
    }
    for (const State::Watcher &watcher : watchers)
        (*watcher.arrived)({id, vendorID, productID, releaseNumber});
}

void SimulatedUsbBackend::removeDevice(quint16 vendorID, quint16 productID)
{
    std::lock_guard calls(d->callLock);
    std::vector<State::Watcher> watchers;
    quint64 id = 0;
    {
        std::lock_guard guard(d->lock);
        d->devices.erase({vendorID, productID});
        const auto it = d->present.find({vendorID, productID});
        if (it == d->present.end())
            return;
        id = it->second.id;
        d->present.erase(it);
        watchers = d->watchersOf({vendorID, productID});
    }
    for (const State::Watcher &watcher : watchers)
        (*watcher.removed)(id);
}

UsbWatcherId SimulatedUsbBackend::addWatcher(quint16 vendorID, quint16 productID, Arrived arrived, Removed removed)
{
    if (!arrived || !removed)
        return 0;
    std::lock_guard calls(d->callLock);
    State::Watcher watcher {{vendorID, productID}, std::make_shared<Arrived>(std::move(arrived)),
                            std::make_shared<Removed>(std::move(removed))};
    UsbWatcherId id = 0;
    std::optional<State::Present> present;
    {
        std::lock_guard guard(d->lock);
        id = d->nextWatcher++;
        d->watchers[id] = watcher;
        if (const auto it = d->present.find({vendorID, productID}); it != d->present.end())
            present = it->second;
    }
    if (present)
        (*watcher.arrived)({present->id, vendorID, productID, present->releaseNumber});
    return id;
}

void SimulatedUsbBackend::removeWatcher(UsbWatcherId id)
{
    std::lock_guard calls(d->callLock);
    std::lock_guard guard(d->lock);
    d->watchers.erase(id);
}

std::unique_ptr<UsbDevice> SimulatedUsbBackend::findDevice(quint16 vendorID, quint16 productID)
{
    if (!d->handler({vendorID, productID}))
        return nullptr;
    return std::make_unique<SimulatedUsbDevice>(d, std::make_pair(vendorID, productID));
}

} // namespace qv::usb
