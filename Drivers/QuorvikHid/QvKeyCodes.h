#pragma once
// Keyboard usage to platform virtual key code (HidKey_2_Mac_Map) and the
// boot-report helpers the keyboard endpoints share: modifier bookkeeping
// and report merging.

#include <array>
#include <cstdint>

namespace qv {

inline constexpr std::int32_t kQvNoMacKeyCode = 256;

// Platform keyboard event flags.
enum QvEventFlag : std::uint32_t {
    kQvFlagCapsLock = 0x10000,
    kQvFlagShift = 0x20000,
    kQvFlagControl = 0x40000,
    kQvFlagOption = 0x80000,
    kQvFlagCommand = 0x100000,
};

inline constexpr std::uint8_t kQvUsageFirstModifier = 224;
inline constexpr std::uint8_t kQvUsageLastModifier = 231;
inline constexpr std::uint8_t kQvUsageF24 = 0x73;

// An 8-byte boot keyboard report: modifiers, reserved, six keys.
using KbdReport = std::array<std::uint8_t, 8>;

extern const std::array<std::int32_t, 256> HidKey_2_Mac_Map;

// 256 for usages above 255.
[[nodiscard]] std::int32_t Hid2Mac(std::uint32_t usage);

// Event flags of boot modifier bits.
[[nodiscard]] std::uint32_t QvModifierBitsToFlags(std::uint32_t bits);

constexpr bool QvIsModifierUsage(std::uint32_t usage)
{
    return usage >= kQvUsageFirstModifier && usage <= kQvUsageLastModifier;
}

// Sets each of bits in out and sets (pressed, state 10) or clears the
// matching event flag.
void UpdateModifier(std::uint32_t bits, std::int32_t state, std::uint32_t &out, std::uint32_t &eventFlags);
// The same for a modifier usage (224-231) or a combined-modifier target
// (449, 450, 451, 675); answers whether usage was one of them.
bool UpdateModifierWithKey(std::uint32_t usage, std::int32_t state, std::uint32_t &out, std::uint32_t &eventFlags);

// Modifier and reserved bytes ORed; keys of a, then those of b that a does
// not hold, in a's free slots (dropped when none is left).
[[nodiscard]] KbdReport MergeReports(const KbdReport &a, const KbdReport &b);

} // namespace qv
