#pragma once
// Result codes of the driver framework. Success is 0; failures are the
// framework's 0xE00002xx family.

#include <cstdint>

namespace qv::kernel {

using IOReturn = std::uint32_t;
using IOOptionBits = std::uint32_t;

inline constexpr IOReturn kIOReturnSuccess = 0;
inline constexpr IOReturn kIOReturnError = 0xE00002BC;
inline constexpr IOReturn kIOReturnNoMemory = 0xE00002BD;
inline constexpr IOReturn kIOReturnBadArgument = 0xE00002C2;
inline constexpr IOReturn kIOReturnUnsupported = 0xE00002C7;
inline constexpr IOReturn kIOReturnNotReady = 0xE00002D8;
inline constexpr IOReturn kIOReturnNotAttached = 0xE00002D9;
inline constexpr IOReturn kIOReturnNotPermitted = 0xE00002E2;
inline constexpr IOReturn kIOReturnOffline = 0xE00002D3;

} // namespace qv::kernel
