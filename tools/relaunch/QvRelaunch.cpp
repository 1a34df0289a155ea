#include "tools/relaunch/QvRelaunch.h"

#include "platform/foundation/Paths.h"
#include "tools/relaunch/QvCommandRunner.h"
#include "tools/relaunch/QvEngineProcesses.h"
#include "tools/relaunch/QvProcessWait.h"

#include <QDir>
#include <QFileInfo>

#include <climits>

namespace qv {

namespace {

constexpr auto kEngineAgent = "/Library/LaunchAgents/com.quorvikhub.qvdeviceengine.plist";
constexpr auto kEngineProgram = "QvDeviceEngine";
constexpr auto kSystemctl = "systemctl";
constexpr auto kGio = "gio";
constexpr auto kDesktopSuffix = ".desktop";

} // namespace

QvRelaunch::QvRelaunch(QvCommandRunner &runner, Options options)
    : _runner(runner)
    , _options(options)
{
}

QString QvRelaunch::expandTilde(const QString &path)
{
    if (path == u"~")
        return QDir::homePath();
    if (path.startsWith(QStringLiteral("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

long long QvRelaunch::leadingInteger(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-')) {
        negative = text.at(at) == u'-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9'; ++at) {
        value = value * 10 + (text.at(at).unicode() - u'0');
        if (value > INT_MAX) {
            value = INT_MAX + 1LL;
            break;
        }
    }
    if (negative)
        return -value < INT_MIN ? INT_MIN : -value;
    return value > INT_MAX ? INT_MAX : value;
}

QString QvRelaunch::engineUnitName()
{
    return QFileInfo(Paths::map(QString::fromLatin1(kEngineAgent))).fileName();
}

bool QvRelaunch::open(const QString &path)
{
    const QFileInfo info(path);
    if (path.endsWith(QLatin1String(kDesktopSuffix)) && info.isFile())
        return _runner.run(QString::fromLatin1(kGio), {QStringLiteral("launch"), info.absoluteFilePath()}) == 0;
    if (info.isFile() && info.isExecutable())
        return _runner.startDetached(info.absoluteFilePath(), {});
    return false;
}

int QvRelaunch::run(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return 1;
    const QString path = expandTilde(arguments.at(0));
    const long long pid = leadingInteger(arguments.at(1));

    if (QvProcessWait::untilEnded(pid, _options.waitLimit) != WaitOutcome::Ended)
        return 1; // still running: leave the engine alone

    // Their exit status does not matter: a unit that was not running is
    // simply started.
    const QString unit = engineUnitName();
    const QString systemctl = QString::fromLatin1(kSystemctl);
    (void)_runner.run(systemctl, {QStringLiteral("--user"), QStringLiteral("stop"), unit});
    (void)_runner.run(systemctl, {QStringLiteral("--user"), QStringLiteral("start"), unit});

    // The fresh engine of the unit is to be the only one.
    QvEngineProcesses(Paths::installedProgram(QString::fromLatin1(kEngineProgram)), unit).forceQuitStrays();

    return open(path) ? 0 : 1;
}

} // namespace qv
