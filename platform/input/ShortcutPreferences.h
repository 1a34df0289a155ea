#pragma once
// The user's keyboard shortcuts for the system actions that assignments can
// ask for, as the desktop keeps them. Hot keys are keyed by the decimal text
// of their id: {"enabled": bool, "value": {"parameters": [character,
// virtual key code, modifier flags]}}. Any thread.

#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace qv::input {

class ShortcutPreferences
{
public:
    // Hot-key ids: a picture of the whole screen, show the desktop, one
    // workspace to the left and to the right.
    static constexpr int kScreenPictureHotKey = 28;
    static constexpr int kShowDesktopHotKey = 36;
    static constexpr int kSpaceLeftHotKey = 79;
    static constexpr int kSpaceRightHotKey = 81;
    static constexpr char kEnabled[] = "enabled";
    static constexpr char kValue[] = "value";
    static constexpr char kParameters[] = "parameters";
    static constexpr qint64 kNoCharacter = 65535;

    virtual ~ShortcutPreferences() = default;
    // Nothing when the desktop keeps no such settings.
    [[nodiscard]] virtual std::optional<QVariantMap> symbolicHotKeys() const = 0;
    // Files and folders whose change may change the hot keys.
    [[nodiscard]] virtual QStringList watchedPaths() const = 0;
};

} // namespace qv::input
