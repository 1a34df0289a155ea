#include "tools/relaunch/QvEngineProcesses.h"

#include "tools/relaunch/QvProcessWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {
constexpr std::chrono::seconds kEndLimit {2};
} // namespace

QvEngineProcesses::QvEngineProcesses(QString engineProgram, QString unitName)
    : _engineProgram(QDir::cleanPath(std::move(engineProgram)))
    , _unitName(std::move(unitName))
{
}

// A process of the unit sits in a control group whose path ends in the unit
// (".../app.slice/<unit>"), or below it.
bool QvEngineProcesses::ownedByUnit(const QString &procEntry) const
{
    QFile file(procEntry + QStringLiteral("/cgroup"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    const QByteArray unit = QFile::encodeName(_unitName);
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.lastIndexOf(':');
        if (colon < 0)
            continue;
        const QList<QByteArray> parts = line.mid(colon + 1).split('/');
        if (parts.contains(unit))
            return true;
    }
    return false;
}

QList<long long> QvEngineProcesses::strays() const
{
    QList<long long> found;
    if (_engineProgram.isEmpty())
        return found;
    const uid_t self = ::getuid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : entries) {
        bool number = false;
        const long long pid = name.toLongLong(&number);
        if (!number || pid <= 0 || pid == ::getpid())
            continue;
        const QString entry = QStringLiteral("/proc/") + name;
        struct stat info {};
        if (::stat(QFile::encodeName(entry).constData(), &info) != 0 || info.st_uid != self)
            continue;
        if (QFile::symLinkTarget(entry + QStringLiteral("/exe")) != _engineProgram)
            continue;
        if (!ownedByUnit(entry))
            found.append(pid);
    }
    return found;
}

int QvEngineProcesses::forceQuitStrays() const
{
    int signalled = 0;
    for (const long long pid : strays()) {
        if (::kill(pid_t(pid), SIGKILL) != 0)
            continue;
        ++signalled;
        (void)QvProcessWait::untilEnded(pid, kEndLimit); // the signal is delivered later
    }
    return signalled;
}

} // namespace qv
