#pragma once
// USB devices for control transfers on the default pipe: libusb-1.0, or a
// simulated backend for tests. Every transfer has a time limit.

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

class UsbBackend
{
public:
    virtual ~UsbBackend() = default;
    // The first device with the ids; nothing when there is none.
    [[nodiscard]] virtual std::unique_ptr<UsbDevice> findDevice(quint16 vendorID, quint16 productID) = 0;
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

    void addDevice(quint16 vendorID, quint16 productID, Handler handler);
    void removeDevice(quint16 vendorID, quint16 productID);
    std::unique_ptr<UsbDevice> findDevice(quint16 vendorID, quint16 productID) override;

    struct State;

private:
    std::shared_ptr<State> d;
};

} // namespace qv::usb
