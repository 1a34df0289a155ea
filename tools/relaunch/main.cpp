// QvRelaunch <path to open> <process id to wait for>
#include "platform/foundation/UserDefaults.h"
#include "tools/relaunch/QvChildProcessRunner.h"
#include "tools/relaunch/QvRelaunch.h"

#include <QCoreApplication>

namespace {
constexpr auto kDomain = "com.quorvikhub.QvRelaunch";
constexpr auto kWaitLimitKey = "WaitLimitSeconds";
constexpr qint64 kDefaultWaitLimitSeconds = 600;
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();

    const qv::UserDefaults defaults(QString::fromLatin1(kDomain));
    qint64 seconds = defaults.integerValue(QString::fromLatin1(kWaitLimitKey), kDefaultWaitLimitSeconds);
    if (seconds <= 0)
        seconds = kDefaultWaitLimitSeconds;

    qv::QvChildProcessRunner runner;
    qv::QvRelaunch relaunch(runner, {std::chrono::seconds(seconds)});
    return relaunch.run(arguments);
}
