#include "tools/relaunch/QvChildProcessRunner.h"

#include "platform/foundation/ChildProcess.h"

#include <chrono>

namespace qv {

namespace {
// Unit commands and prompts may take a while; a hung one still ends.
constexpr std::chrono::minutes kRunLimit {10};
} // namespace

int QvChildProcessRunner::run(const QString &program, const QStringList &arguments)
{
    const ProcessResult result = ChildProcess::run(program, arguments, kRunLimit);
    if (!result.started || result.timedOut || result.crashed)
        return -1;
    return result.exitCode;
}

bool QvChildProcessRunner::startDetached(const QString &program, const QStringList &arguments)
{
    return ChildProcess::startDetached(program, arguments);
}

} // namespace qv
