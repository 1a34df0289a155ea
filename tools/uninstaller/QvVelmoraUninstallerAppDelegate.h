#pragma once
// The uninstaller application: makes its window and the uninstaller over the
// real services (polkit, systemctl, logind, the Secret Service), shows the
// start page and quits the application when asked. Main thread.

#include <QObject>

#include <memory>

namespace qv {

class PrivilegedRunner;
class QvCommandRunner;
class QvUninstallerWindow;
class QvVelmoraUninstaller;
class SystemReboot;

class QvVelmoraUninstallerAppDelegate : public QObject
{
    Q_OBJECT
public:
    QvVelmoraUninstallerAppDelegate();
    ~QvVelmoraUninstallerAppDelegate() override;

    QvUninstallerWindow *window() const { return _window.get(); }
    QvVelmoraUninstaller *uninstaller() const { return _uninstaller.get(); }

private:
    std::unique_ptr<PrivilegedRunner> _privileged;
    std::unique_ptr<QvCommandRunner> _commands;
    std::unique_ptr<SystemReboot> _reboot;
    std::unique_ptr<QvUninstallerWindow> _window;
    std::unique_ptr<QvVelmoraUninstaller> _uninstaller;
};

} // namespace qv
