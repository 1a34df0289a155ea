#pragma once
// The shortcut preferences of the running desktop: GNOME's key bindings
// (read with gsettings, no shell) or KDE's global shortcuts file
// (kglobalshortcutsrc in the user's configuration folder). Any thread;
// reading GNOME's settings runs a child process and blocks for it.

#include "platform/input/ShortcutPreferences.h"

#include <QString>

#include <functional>

namespace qv::input {

class DesktopShortcutPreferences final : public ShortcutPreferences
{
public:
    enum class Desktop { None, Gnome, Kde };
    // The text of one GNOME setting (gsettings' output), nothing when unset.
    using GnomeReader = std::function<std::optional<QString>(const QString &schema, const QString &key)>;

    // The desktop of XDG_CURRENT_DESKTOP; GNOME's settings are read with
    // gsettings and KDE's file from the user's configuration folder.
    DesktopShortcutPreferences();
    DesktopShortcutPreferences(Desktop desktop, GnomeReader gnome, QString kdeFile);

    [[nodiscard]] std::optional<QVariantMap> symbolicHotKeys() const override;
    [[nodiscard]] QStringList watchedPaths() const override;

    [[nodiscard]] static Desktop currentDesktop();
    // A GNOME string list ("['<Super>Left', '<Control>Left']", "@as []");
    // nothing for other text.
    [[nodiscard]] static std::optional<QStringList> parseGnomeStringList(QStringView text);
    // A hot-key entry of an accelerator in GNOME ("<Control><Alt>Left") or
    // KDE ("Meta+Ctrl+Left") writing; nothing when a part is unknown.
    [[nodiscard]] static std::optional<QVariantMap> hotKeyOfAccelerator(QStringView accelerator, Desktop desktop);
    // The hot keys in the text of a KDE global shortcuts file.
    [[nodiscard]] static QVariantMap kdeHotKeys(const QString &fileText);

private:
    [[nodiscard]] QVariantMap gnomeHotKeys() const;

    Desktop _desktop;
    GnomeReader _gnome;
    QString _kdeFile;
};

} // namespace qv::input
