#pragma once
// USB devices for control transfers on the default pipe: libusb-1.0, or a
// simulated backend for tests. Every transfer has a time limit. Watchers
// learn of devices of one vendor and product id arriving (those present
// first, before addWatcher returns) and leaving, on the backend's thread.

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace qv::usb {

struct ControlSetup
{
    quint8 requestType = 0;
    quint8 request = 0;
    quint16 value = 0;
    quint16 index = 0;
};

// Thread-safe.
class UsbDevice
{
public:
    virtual ~UsbDevice() = default;
    // Host to device sends `data`; device to host fills it. The bytes moved,
    // or nothing on failure or when the time limit is over.
    [[nodiscard]] virtual std::optional<std::size_t> controlTransfer(const ControlSetup &setup, std::span<quint8> data,
                                                                     std::chrono::milliseconds timeLimit) = 0;
};

// A device as a watcher hears of it; the id is unique in the backend.
struct UsbDeviceInfo
{
    quint64 id = 0;
    quint16 vendorID = 0;
    quint16 productID = 0;
    quint16 releaseNumber = 0; // the device descriptor's bcdDevice
};

using UsbWatcherId = quint64;

class UsbBackend
{
public:
    using Arrived = std::function<void(const UsbDeviceInfo &device)>;
    using Removed = std::function<void(quint64 deviceID)>;

    virtual ~UsbBackend() = default;
    // The first device with the ids; nothing when there is none.
    [[nodiscard]] virtual std::unique_ptr<UsbDevice> findDevice(quint16 vendorID, quint16 productID) = 0;
    // 0 when the backend cannot watch. After removeWatcher returns the
    // watcher is called no more.
    virtual UsbWatcherId addWatcher(quint16 /*vendorID*/, quint16 /*productID*/, Arrived, Removed) { return 0; }
    virtual void removeWatcher(UsbWatcherId) {}
};

// libusb-1.0. Over Linux usbfs a class request to an interface that the
// HID driver holds may be refused; the transfer then fails.
class LibusbBackend final : public UsbBackend
{
public:
    LibusbBackend();
    ~LibusbBackend() override;
    LibusbBackend(const LibusbBackend &) = delete;
    LibusbBackend &operator=(const LibusbBackend &) = delete;

    static std::shared_ptr<LibusbBackend> shared();
    std::unique_ptr<UsbDevice> findDevice(quint16 vendorID, quint16 productID) override;
    // libusb's hot-plug, with an event thread while watchers exist.
    UsbWatcherId addWatcher(quint16 vendorID, quint16 productID, Arrived arrived, Removed removed) override;
    void removeWatcher(UsbWatcherId id) override;

    struct State;

private:
    std::shared_ptr<State> d;
};

// Devices the test adds; each answers transfers through its handler.
class SimulatedUsbBackend final : public UsbBackend
{
public:
    using Handler = std::function<std::optional<std::size_t>(const ControlSetup &setup, std::span<quint8> data)>;

    SimulatedUsbBackend();
    ~SimulatedUsbBackend() override;

    // Watchers of the ids hear of it on the calling thread.
    void addDevice(quint16 vendorID, quint16 productID, Handler handler, quint16 releaseNumber = 0);
    void removeDevice(quint16 vendorID, quint16 productID);
    std::unique_ptr<UsbDevice> findDevice(quint16 vendorID, quint16 productID) override;
    UsbWatcherId addWatcher(quint16 vendorID, quint16 productID, Arrived arrived, Removed removed) override;
    void removeWatcher(UsbWatcherId id) override;

    struct State;

private:
    std::shared_ptr<State> d;
};

} // namespace qv::usb
