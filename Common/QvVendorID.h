#pragma once
// The maker's USB vendor id, the one place it is read: the environment
// variable QV_VENDOR_ID (hexadecimal), else the user default "VendorID" of
// the device engine's domain (a number, or hexadecimal text), else the
// value the build was configured with (the QV_VENDOR_ID setting).

#include <QtGlobal>

namespace QvVendorID {

inline constexpr const char *kEnvironmentVariable = "QV_VENDOR_ID";
inline constexpr const char *kDefaultsDomain = "com.quorvikhub.QuorvikDeviceEngine";
inline constexpr const char *kDefaultsKey = "VendorID";

[[nodiscard]] quint16 value();
[[nodiscard]] quint16 buildDefault();

} // namespace QvVendorID
