#include "tools/uninstaller/QvVelmoraUninstallerAppDelegate.h"

#include "Common/QvKeychainServices.h"
#include "platform/session/LogindReboot.h"
#include "tools/relaunch/QvChildProcessRunner.h"
#include "tools/uninstaller/QvPkexecRunner.h"
#include "tools/uninstaller/QvUninstallerWindow.h"
#include "tools/uninstaller/QvVelmoraUninstaller.h"

#include <QCoreApplication>

namespace qv {

QvVelmoraUninstallerAppDelegate::QvVelmoraUninstallerAppDelegate()
    : _privileged(std::make_unique<QvPkexecRunner>())
    , _commands(std::make_unique<QvChildProcessRunner>())
    , _reboot(std::make_unique<LogindReboot>())
    , _window(std::make_unique<QvUninstallerWindow>())
{
    QvVelmoraUninstaller::Services services {*_privileged, *_commands, *_reboot,
                                             [](const QString &service) { return QvKeychainServices(service).deleteAllItems(); }};
    _uninstaller = std::make_unique<QvVelmoraUninstaller>(services, _window.get(), _window->mainButton(),
                                                          _window->quitButton(), _window->messageField(),
                                                          _window->detailField());
    connect(_uninstaller.get(), &QvVelmoraUninstaller::quitRequested, qApp, &QCoreApplication::quit,
            Qt::QueuedConnection);
}

QvVelmoraUninstallerAppDelegate::~QvVelmoraUninstallerAppDelegate() = default;

} // namespace qv
