#pragma once
// The updater's --screenshot run: once the launch sequence has run, shows
// the login window and opens the status menu, saves their grabs as
// DIR/login-window.png and DIR/status-menu.png, and quits. Main thread.
#include <QString>

namespace qv::updater {

class QvUpdaterAppDelegate;

class QvUpdaterScreenshot
{
public:
    static constexpr char kLoginWindowFile[] = "login-window.png";
    static constexpr char kStatusMenuFile[] = "status-menu.png";

    // Queues the grabs; the application quits with 0 when both were saved, 1 otherwise.
    static void schedule(QvUpdaterAppDelegate &delegate, const QString &folder);
};

} // namespace qv::updater
