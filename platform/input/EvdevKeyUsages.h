#pragma once
// The keyboard usage (usage page 7) of a kernel input key code, for the keys
// that boot keyboards report: letters, digits, controls, F1 to F24, the
// keypad and the eight modifiers (224 to 231). Any thread.

#include <QtGlobal>

namespace qv::input {

inline constexpr quint8 kFirstModifierUsage = 224;
inline constexpr quint8 kLastModifierUsage = 231;

// 0 when the key has no keyboard usage.
[[nodiscard]] quint8 keyboardUsageOfKeyCode(quint16 keyCode);
// Bit 0 to 7 of the mouse button byte for BTN_LEFT and the seven buttons
// after it; -1 for any other code.
[[nodiscard]] int mouseButtonBitOfKeyCode(quint16 keyCode);

} // namespace qv::input
