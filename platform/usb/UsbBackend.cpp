#include "platform/usb/UsbBackend.h"

#include <libusb.h>

#include <map>
#include <mutex>

namespace qv::usb {

// --- libusb ------------------------------------------------------------------

struct LibusbBackend::State
{
    libusb_context *context = nullptr;
    bool ready = libusb_init(&context) == 0;

    ~State()
    {
        if (ready)
            libusb_exit(context);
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
    std::mutex lock;
    std::map<std::pair<quint16, quint16>, std::shared_ptr<Handler>> devices;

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

void SimulatedUsbBackend::addDevice(quint16 vendorID, quint16 productID, Handler handler)
{
    std::lock_guard guard(d->lock);
    d->devices[{vendorID, productID}] = std::make_shared<Handler>(std::move(handler));
}

void SimulatedUsbBackend::removeDevice(quint16 vendorID, quint16 productID)
{
    std::lock_guard guard(d->lock);
    d->devices.erase({vendorID, productID});
}

std::unique_ptr<UsbDevice> SimulatedUsbBackend::findDevice(quint16 vendorID, quint16 productID)
{
    if (!d->handler({vendorID, productID}))
        return nullptr;
    return std::make_unique<SimulatedUsbDevice>(d, std::make_pair(vendorID, productID));
}

} // namespace qv::usb
