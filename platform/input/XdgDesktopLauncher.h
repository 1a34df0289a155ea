#pragma once
// The desktop launcher of freedesktop desktops: xdg-open for addresses,
// "gio launch" with the application's desktop file, and systemd's suspend.
// Any thread.

#include "platform/input/DesktopLauncher.h"

#include <QStringList>

#include <optional>

namespace qv::input {

class XdgDesktopLauncher final : public DesktopLauncher
{
public:
    [[nodiscard]] bool openUrl(const QUrl &url) override;
    [[nodiscard]] bool launchApplication(const QString &desktopId) override;
    [[nodiscard]] bool suspendSystem() override;

    // Whether the text is a desktop id: dot-separated names of letters,
    // digits, "-" and "_", with or without the ".desktop" ending.
    [[nodiscard]] static bool isDesktopId(const QString &desktopId);
    // The desktop file of the id in the applications folders of the XDG
    // data folders; nothing when the id is not one or no file exists.
    [[nodiscard]] static std::optional<QString> desktopFileOf(const QString &desktopId);
};

} // namespace qv::input
