// Holds the updater's session-bus name, so that the engine finds an updater
// while the real one is not there, until it is terminated (or its parent
// ends).
//   QvUpdaterStandIn          hold the name; exit 3 when another holds it
//   QvUpdaterStandIn --check  exit 0 when some process holds the name, else 1
#include "engine/core/QvUpdaterInterface.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <csignal>
#include <sys/prctl.h>

int main(int argc, char **argv)
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication application(argc, argv);
    const QString name = QLatin1String(QvUpdaterInterface::kBundleIdentifier);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        qWarning("QvUpdaterStandIn: no session bus");
        return 2;
    }
    if (QCoreApplication::arguments().contains(QStringLiteral("--check")))
        return bus.interface()->isServiceRegistered(name).value() ? 0 : 1;
    if (!bus.registerService(name))
        return 3;
    return QCoreApplication::exec();
}
