#pragma once
// One HID entry as a backend lists it: a hidraw node (or a simulated one)
// with the properties that matching looks at. The id is the entry's handle,
// unique in the backend for its lifetime and never 0.

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace qv::hid {

inline constexpr const char *kTransportUSB = "USB";
inline constexpr const char *kTransportBluetooth = "Bluetooth";
inline constexpr const char *kTransportBluetoothLowEnergy = "Bluetooth Low Energy";

// Report types as the links take them.
enum ReportType : int { input = 0, output = 1, feature = 2 };

// The interface number of an entry with no USB interface above it.
inline constexpr int kNoInterfaceNumber = 255;

// The usage of a top-level application collection.
struct HidUsage
{
    quint16 page = 0;
    quint16 usage = 0;
    friend bool operator==(const HidUsage &, const HidUsage &) = default;
};

inline constexpr quint16 kGenericDesktopPage = 0x01;
inline constexpr HidUsage kMouseUsage {kGenericDesktopPage, 0x02};
inline constexpr HidUsage kKeyboardUsage {kGenericDesktopPage, 0x06};
inline constexpr HidUsage kKeypadUsage {kGenericDesktopPage, 0x07};

struct HidDeviceInfo
{
    quint64 id = 0;
    quint16 vendorID = 0;
    quint16 productID = 0;
    int interfaceNumber = kNoInterfaceNumber; // when the transport has none
    QString transport;                        // kTransport...
    QString path;                             // the node, for messages
    QString product;                          // the product string; empty when it has none
    // The top-level application collections of the report descriptor, in
    // its order.
    std::vector<HidUsage> usages;

    // The usage of the first top-level collection, as a device's
    // "DeviceUsage"; nothing when the descriptor has none.
    [[nodiscard]] std::optional<quint16> topLevelUsage() const
    {
        return usages.empty() ? std::nullopt : std::optional<quint16>(usages.front().usage);
    }
};

} // namespace qv::hid
