#pragma once
// The key codes that the driver's records, macros and shortcuts carry (the
// keyboard's virtual key codes of the suite's key table) and the kernel's
// input codes that post them here; the media key types; the mouse buttons
// by number; and the key names of the desktops' shortcut settings. Constant
// tables, any thread.

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace qv::input {

// 0 when the virtual key code has no kernel key.
[[nodiscard]] quint16 linuxKeyOfMacKeyCode(quint16 macKeyCode);
// The virtual key code of a kernel key; nothing when it has none.
[[nodiscard]] std::optional<quint16> macKeyCodeOfLinuxKey(quint16 linuxKey);
// The kernel key of a media or special key type (play, mute, eject, ...);
// 0 for a type without one.
[[nodiscard]] quint16 linuxKeyOfSystemKeyType(quint8 keyType);
// Buttons counted from 0: left, right, middle, then back, forward and the
// further buttons; 0 past the last one.
[[nodiscard]] quint16 linuxButtonOfMouseButton(quint8 button);
// The kernel key of a key name as GNOME ("Page_Up", "bracketleft", "a") or
// KDE ("PgUp", "[", "A") write them, case aside; 0 when unknown.
[[nodiscard]] quint16 linuxKeyOfKeyName(QStringView name);

// Modifier flag bits of key events and shortcuts.
inline constexpr quint32 kShiftFlag = 0x20000;
inline constexpr quint32 kControlFlag = 0x40000;
inline constexpr quint32 kOptionFlag = 0x80000;
inline constexpr quint32 kCommandFlag = 0x100000;

} // namespace qv::input
