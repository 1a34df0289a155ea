#pragma once
// Opening web addresses and starting installed applications through the
// desktop, and putting the system to sleep. Programs are started with
// argument lists, never through a shell. Any thread.

#include <QString>
#include <QUrl>

namespace qv::input {

class DesktopLauncher
{
public:
    virtual ~DesktopLauncher() = default;
    // The desktop's handler of the address; false when it could not start.
    [[nodiscard]] virtual bool openUrl(const QUrl &url) = 0;
    // The installed application of the desktop id ("org.example.App" or
    // "org.example.App.desktop"); false when there is none or it could not
    // start.
    [[nodiscard]] virtual bool launchApplication(const QString &desktopId) = 0;
    [[nodiscard]] virtual bool suspendSystem() = 0;
};

} // namespace qv::input
