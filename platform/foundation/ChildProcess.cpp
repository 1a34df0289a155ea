#include "platform/foundation/ChildProcess.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <climits>

namespace qv {

namespace {

constexpr int kKillWaitMs = 10000;

// QProcess waits take an int of milliseconds; long deadlines go in steps.
bool waitForFinished(QProcess &process, const QDeadlineTimer &deadline)
{
    for (;;) {
        if (process.state() == QProcess::NotRunning)
            return true;
        const qint64 remaining = deadline.remainingTime();
        const int step = remaining < 0 ? -1 : remaining > INT_MAX ? INT_MAX : int(remaining);
        process.waitForFinished(step);
        if (process.state() == QProcess::NotRunning)
            return true;
        if (step < INT_MAX)
            return false;
    }
}

} // namespace

ProcessResult ChildProcess::run(const QString &program, const QStringList &arguments,
                                std::chrono::milliseconds timeout, const QByteArray &standardInput)
{
    ProcessResult result;
    if (program.isEmpty())
        return result;

    const QDeadlineTimer deadline = timeout.count() < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                        : QDeadlineTimer(timeout.count());
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    if (standardInput.isEmpty())
        process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(-1))
        return result;
    result.started = true;

    if (!standardInput.isEmpty()) {
        process.write(standardInput);
        process.closeWriteChannel();
    }

    if (!waitForFinished(process, deadline)) {
        result.timedOut = true;
        process.kill();
        process.waitForFinished(kKillWaitMs);
    }

    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    if (result.timedOut)
        return result;
    if (process.exitStatus() == QProcess::CrashExit) {
        result.crashed = true;
        return result;
    }
    result.exitCode = process.exitCode();
    return result;
}

bool ChildProcess::startDetached(const QString &program, const QStringList &arguments, qint64 *pid)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached(pid);
}

} // namespace qv
