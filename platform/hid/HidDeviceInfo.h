#pragma once
// One HID entry as a backend lists it: a hidraw node (or a simulated one)
// with the properties that matching looks at. The id is the entry's handle,
// unique in the backend for its lifetime and never 0.

#include <QString>
#include <QtGlobal>

namespace qv::hid {

inline constexpr const char *kTransportUSB = "USB";
inline constexpr const char *kTransportBluetooth = "Bluetooth";
inline constexpr const char *kTransportBluetoothLowEnergy = "Bluetooth Low Energy";

// Report types as the links take them.
enum ReportType : int { input = 0, output = 1, feature = 2 };

struct HidDeviceInfo
{
    quint64 id = 0;
    quint16 vendorID = 0;
    quint16 productID = 0;
    int interfaceNumber = 255; // 255 when the transport has none
    QString transport;         // kTransport...
    QString path;              // the node, for messages
};

} // namespace qv::hid
