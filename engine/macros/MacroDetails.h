#pragma once
// The keys of a macro dictionary ({"macroID", "MacroName", "sequence",
// "delay"}) and of one event of its "sequence" ({"page", "argument",
// "command", optional "delay"}). Pages: 7 keyboard key, 9 mouse button, 255
// a wait; command 1 press, 0 release. Every reader treats a missing key as
// absent and ignores items of any other page.

#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace MacroDetails {

inline constexpr char kMacroID[] = "macroID";
inline constexpr char kMacroName[] = "MacroName";
inline constexpr char kSequence[] = "sequence";
// The default delay of a macro created for recording (milliseconds).
inline constexpr char kDelay[] = "delay";
// The name given to a stored macro that has none.
inline constexpr char kDefaultName[] = "Macro";

} // namespace MacroDetails

namespace MacroSequenceItem {

inline constexpr char kPage[] = "page";
inline constexpr char kArgument[] = "argument";
inline constexpr char kCommand[] = "command";
// Milliseconds before the event; only on-board sequences carry it.
inline constexpr char kDelay[] = "delay";

inline constexpr qint64 kKeyboardPage = 7;
inline constexpr qint64 kButtonPage = 9;
inline constexpr qint64 kWaitPage = 255;
inline constexpr qint64 kPress = 1;
inline constexpr qint64 kRelease = 0;

// The integer under the key; nothing when it is missing or not a number.
[[nodiscard]] inline std::optional<qint64> integer(const QVariantMap &item, const char *key)
{
    const auto it = item.constFind(QLatin1String(key));
    if (it == item.constEnd())
        return std::nullopt;
    bool ok = false;
    const qint64 value = it.value().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

[[nodiscard]] inline bool isEvent(std::optional<qint64> page)
{
    return page == kKeyboardPage || page == kButtonPage;
}

} // namespace MacroSequenceItem
