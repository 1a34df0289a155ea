#pragma once
// How the installation tools run other programs: a program and an argument
// list, never a shell line. The real runner is QvChildProcessRunner; tests
// record the calls instead. Used on the tool's main thread.

#include <QString>
#include <QStringList>

namespace qv {

class QvCommandRunner
{
public:
    virtual ~QvCommandRunner() = default;
    // Runs the program and waits for it: its exit status, or -1 when it did
    // not start, crashed or was killed.
    virtual int run(const QString &program, const QStringList &arguments) = 0;
    // Starts the program and does not wait: whether it started.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
};

} // namespace qv
