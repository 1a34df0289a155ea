#include "tools/uninstaller/QvPkexecRunner.h"

#include "platform/foundation/ChildProcess.h"
#include "platform/foundation/Paths.h"
#include "tools/uninstaller/QvUninstallHelperTool.h"

#include <chrono>

namespace qv {

namespace {

constexpr auto kPkexec = "/usr/bin/pkexec";
constexpr auto kPkcheck = "pkcheck";
constexpr auto kHelperName = "QvUninstallHelper";
// The prompt waits for the person; a removal of a large folder takes time.
constexpr std::chrono::minutes kHelperLimit {30};

ProcessResult runHelper(const QString &helper, const QStringList &arguments)
{
    return ChildProcess::run(QString::fromLatin1(kPkexec), QStringList {helper} + arguments, kHelperLimit);
}

} // namespace

QvPkexecRunner::QvPkexecRunner()
    : _helper(helperProgram())
{
}

QString QvPkexecRunner::helperProgram()
{
    return Paths::helperPrograms() + u'/' + QLatin1String(kHelperName);
}

bool QvPkexecRunner::authorizationRight()
{
    return runHelper(_helper, {QvUninstallHelperTool::authorizeCommand()}).ok();
}

PrivilegedResult QvPkexecRunner::executeCommand(const QStringList &helperKeys)
{
    PrivilegedResult result;
    const ProcessResult run = runHelper(_helper, QStringList {QvUninstallHelperTool::removeCommand()} + helperKeys);
    const QStringList lines = QString::fromUtf8(run.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("failed ")))
            result.failures.append(line.mid(7));
    }
    result.ok = run.ok() && result.failures.isEmpty();
    if (!result.ok && result.failures.isEmpty())
        result.failures.append(helperKeys.join(QStringLiteral(", ")) + QStringLiteral(": the root helper did not run"));
    return result;
}

void QvPkexecRunner::freeAuthorization()
{
    // Drops the authorization polkit keeps for this session.
    (void)ChildProcess::run(QString::fromLatin1(kPkcheck), {QStringLiteral("--revoke-temp")});
}

} // namespace qv
