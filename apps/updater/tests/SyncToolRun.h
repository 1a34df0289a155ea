#pragma once
// One run of qv-sync (the build's, QV_SYNC_TOOL_PATH) with its exit status
// and what it printed; a status of -1 when it did not finish in time.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace qv::updater::testing {

struct ToolRun
{
    int status = -1;
    QString out;
    QString err;
};

inline ToolRun qvSync(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(QV_SYNC_TOOL_PATH), arguments);
    ToolRun run;
    if (!process.waitForFinished(30000))
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace qv::updater::testing
