#include "apps/updater/QvUpdaterProgram.h"

#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/QvUpdaterScreenshot.h"
#include "engine/core/QvUpdaterInterface.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTimer>

#include <cstdio>

namespace qv::updater {

int QvUpdaterProgram::run(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QvUpdater"));
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The Quorvik updater: signs in to the cloud account, keeps the device engine running and "
        "looks after software and firmware updates. It holds the session-bus name %1 while it runs.")
                                         .arg(QLatin1String(QvUpdaterInterface::kBundleIdentifier)));
    parser.addHelpOption();
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("After the launch, show the login window and the status menu, save their grabs as "
                       "DIR/login-window.png and DIR/status-menu.png, and exit."),
        QStringLiteral("DIR"));
    parser.addOption(screenshot);
    parser.process(application);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        std::fprintf(stderr, "QvUpdater: no session bus; the updater needs one\n");
        return 2;
    }
    const QString name = QLatin1String(QvUpdaterInterface::kBundleIdentifier);
    if (!bus.registerService(name)) {
        std::fprintf(stderr, "QvUpdater: another updater is already running (the bus name %s is taken)\n",
                     qPrintable(name));
        return 3;
    }

    QvUpdaterAppDelegate delegate(QvUpdaterAppDelegate::Services::production());
    QTimer::singleShot(0, &application, [&delegate] { delegate.applicationDidFinishLaunching(); });
    if (parser.isSet(screenshot))
        QvUpdaterScreenshot::schedule(delegate, parser.value(screenshot));
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&delegate] { delegate.applicationWillTerminate(); });
    const int status = QApplication::exec();
    bus.unregisterService(name);
    return status;
}

} // namespace qv::updater
