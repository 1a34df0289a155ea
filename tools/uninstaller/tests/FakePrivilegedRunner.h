#pragma once
// A stand-in for pkexec and the root helper: records each request and runs
// the helper's own code in this process (so it removes from the test's
// prefix), unless told to refuse the prompt or fail a key.

#include "tools/uninstaller/PrivilegedRunner.h"
#include "tools/uninstaller/QvRemovalTable.h"
#include "tools/uninstaller/QvUninstallHelperTool.h"

#include <QSet>
#include <QTextStream>

namespace qv::testing {

class FakePrivilegedRunner final : public PrivilegedRunner
{
public:
    bool authorizationRight() override
    {
        ++prompts;
        return grant;
    }
    PrivilegedResult executeCommand(const QStringList &helperKeys) override
    {
        PrivilegedResult result;
        requests.append(helperKeys);
        QStringList toRun;
        for (const QString &key : helperKeys) {
            if (failingKeys.contains(key)) {
                const auto target = QvRemovalTable::privilegedTarget(key);
                result.failures.append((target ? target->path : key) + QStringLiteral(": refused by the test"));
            }
            else
                toRun.append(key);
        }
        QString output;
        QTextStream out(&output);
        const int status = toRun.isEmpty()
                               ? 0
                               : QvUninstallHelperTool::run(QStringList {QvUninstallHelperTool::removeCommand()} + toRun, out);
        out.flush();
        for (const QString &line : output.split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(QStringLiteral("failed ")))
                result.failures.append(line.mid(7));
        }
        result.ok = status == 0 && result.failures.isEmpty();
        return result;
    }
    void freeAuthorization() override { ++frees; }

    bool grant = true;
    QSet<QString> failingKeys;
    int prompts = 0;
    int frees = 0;
    QList<QStringList> requests;
};

} // namespace qv::testing
