#pragma once
// A method-call packet of the user-client socket ({u8 kind, u32 selector,
// input bytes}, see engine/devices/QvDriverHostSocket.h) run on a user
// client. Used on the socket server's thread and by the fuzz target.

#include "Drivers/QuorvikHid/QvUserClient.h"
#include "platform/kernel/IOReturn.h"

#include <cstdint>
#include <span>

namespace qv {

inline constexpr std::uint8_t kQvMethodCallKind = 3;
inline constexpr std::size_t kQvMethodCallHeaderLength = 5;

// The method's result; bad argument for a packet of another kind, a short
// packet or an unknown selector.
[[nodiscard]] kernel::IOReturn QvRunMethodCall(QvUserClient &client, std::span<const std::uint8_t> packet);

} // namespace qv
