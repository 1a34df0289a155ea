#pragma once
// Child processes: a program and an argument list (never a shell line), its
// output captured, bounded by a time-out after which it is killed.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>

namespace qv {

struct ProcessResult
{
    bool started = false;
    bool timedOut = false;
    bool crashed = false;       // ended by a signal (not the time-out's kill)
    int exitCode = -1;          // -1 unless it exited normally
    QByteArray standardOutput;
    QByteArray standardError;
    bool ok() const { return started && !timedOut && !crashed && exitCode == 0; }
};

class ChildProcess
{
public:
    // Runs the program (looked up in PATH when it has no slash) and waits.
    // Without standardInput the child reads /dev/null. A negative timeout
    // waits for ever. Any thread; blocks the caller.
    [[nodiscard]] static ProcessResult run(const QString &program, const QStringList &arguments,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(30),
                                           const QByteArray &standardInput = {});
    // Starts the program and does not wait; false when it could not start.
    [[nodiscard]] static bool startDetached(const QString &program, const QStringList &arguments,
                                            qint64 *pid = nullptr);
};

} // namespace qv
