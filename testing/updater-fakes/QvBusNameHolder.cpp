// Holds a session-bus name until it ends, for the updater's engine-stop
// tests.
//   QvBusNameHolder <name>                 ends on SIGTERM
//   QvBusNameHolder <name> --ignore-term   ignores SIGTERM (only SIGKILL ends it)
// Prints "ready" once the name is held; exits 3 when it cannot be held.
#include <QCoreApplication>
#include <QDBusConnection>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

int main(int argc, char **argv)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    if (arguments.contains(QStringLiteral("--ignore-term")))
        std::signal(SIGTERM, SIG_IGN);
    if (!QDBusConnection::sessionBus().registerService(arguments.at(1)))
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
