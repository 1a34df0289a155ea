#pragma once
// Watches the HID backend for one product of the maker: announces attach and
// removal to every process ("Device Attached %d", "Device Removed %d") and
// reports them to the device object on the main thread. The arrival and
// removal handlers run on the backend's thread. Matching: every entry of the
// maker's vendor id; an entry counts when it is interface 0, reached over
// Bluetooth, or the device is a headset, microphone or mouse mat; without a
// USB interface number, a mouse's entry counts by its top-level mouse usage
// and a keyboard's or keypad's by its keyboard (or keypad) usage. The
// entry's id serves as both the HID service and the connection handle; the
// kernel-extension link finds the driver host by product id.

#include "engine/devices/QvDeviceDiscoveryInterface.h"
#include "engine/devices/QvDeviceHandles.h"

#include "platform/hid/HidBackend.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class QvDeviceDiscoveryProtocol;

class QvDeviceDiscovery final : public QvDeviceDiscoveryInterface
{
public:
    static constexpr const char *kAttachedNotification = "Device Attached %1";
    static constexpr const char *kRemovedNotification = "Device Removed %1";

    // Nothing when the delegate or the backend is missing.
    static std::unique_ptr<QvDeviceDiscovery> initWithPid(quint16 pid, const QString &deviceType,
                                                          QvDeviceDiscoveryProtocol *delegate,
                                                          std::shared_ptr<qv::hid::HidBackend> backend,
                                                          quint16 vendorID);
    ~QvDeviceDiscovery() override;

    [[nodiscard]] bool verifyPID(quint16 pid) const;
    [[nodiscard]] quint16 getPid() const;
    [[nodiscard]] QString deviceType() const;
    [[nodiscard]] bool devFound() const;
    void setDevFound(bool found);

    // Main thread: the details {"device", "connection", "isbluetooth",
    // "isBTLEDevice"} of a found device.
    void deviceFoundWithDetails(const QVariantMap &details);

    struct State;

private:
    explicit QvDeviceDiscovery(std::shared_ptr<State> state);
    std::shared_ptr<State> d;
};
