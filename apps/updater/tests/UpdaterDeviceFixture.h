#pragma once
// What the device detection tests share: a device table of their own, the
// simulated HID backend, a private temporary folder for the list file and a
// manual clock, so that the read pauses pass at once.
#include "apps/updater/MainClasses/QvBootDeviceProtocol.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "platform/foundation/Clock.h"
#include "platform/hid/SimulatedHidBackend.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace qv::updater::testing {

inline constexpr quint16 kVendor = 0x1D7E;
inline constexpr quint16 kOtherVendor = 0x046D;
// Products of the fixture's table.
inline constexpr quint16 kMouse = 60;      // needs the HID driver
inline constexpr quint16 kKeyboard = 61;   // needs the HID driver
inline constexpr quint16 kKeypad = 62;     // needs the HID driver
inline constexpr quint16 kOrrin = 63;      // needs the HID driver
inline constexpr quint16 kVardel3000 = 200;
inline constexpr quint16 kVardel = 201;
inline constexpr quint16 kAvnera = 202;
inline constexpr quint16 kPlainHeadset = 203; // a headset on the feature report

class DeviceFixture
{
public:
    DeviceFixture();
    ~DeviceFixture();

    // One HID entry of the maker (or of the given vendor).
    [[nodiscard]] static qv::hid::HidDeviceInfo entry(quint16 productId, const QString &product, int interfaceNumber = 0,
                                                      quint16 vendor = kVendor);

    QTemporaryDir root;
    std::unique_ptr<QvDeviceInfo> tables;
    std::shared_ptr<qv::hid::SimulatedHidBackend> backend = std::make_shared<qv::hid::SimulatedHidBackend>();
    qv::ManualClock clock;

private:
    qv::ScopedClock _scopedClock {clock};
    QByteArray _savedTemporary;
};

// A detector's delegate that notes each call.
class RecordingBootDelegate final : public QvBootDeviceProtocol
{
public:
    void deviceFound(const QVariantList &devices) override
    {
        calls << QStringLiteral("deviceFound %1").arg(devices.size());
        found = devices;
    }
    void informDeviceRemovalClient(const QVariantMap &device) override
    {
        calls << QStringLiteral("removed %1").arg(device.value(QStringLiteral("Device Product ID")).toInt());
    }
    void noDeviceFound() override { calls << QStringLiteral("noDeviceFound"); }
    void deviceFoundForPID(quint16 productId) override { calls << QStringLiteral("deviceFoundForPID %1").arg(productId); }
    void downloadFWForBootLoaderDevicesWithPID(quint16 productId) override
    {
        calls << QStringLiteral("downloadFW %1").arg(productId);
    }
    void startFlashing() override { calls << QStringLiteral("startFlashing"); }

    QStringList calls;
    QVariantList found;
};

} // namespace qv::updater::testing
