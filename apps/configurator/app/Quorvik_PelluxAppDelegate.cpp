#include "apps/configurator/app/Quorvik_PelluxAppDelegate.h"

#include "apps/configurator/app/MainViewController.h"
#include "apps/configurator/app/QvConfiguratorUrl.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>

void Quorvik_PelluxAppDelegate::applicationDidFinishLaunching()
{
    QApplication::setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}

void Quorvik_PelluxAppDelegate::applicationWillTerminate()
{
    if (mController)
        mController->invalidateMessagePortOfPluginInterface();
}

void Quorvik_PelluxAppDelegate::handleAppleEvent(const QString &url)
{
    if (!url.isEmpty())
        QvConfiguratorUrl::handle(url, qv::NotificationCenter::defaultCenter());
}
