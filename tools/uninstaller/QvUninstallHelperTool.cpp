#include "tools/uninstaller/QvUninstallHelperTool.h"

#include "tools/uninstaller/QvRemovalTable.h"
#include "tools/uninstaller/QvSafeRemoval.h"

namespace qv {

QString QvUninstallHelperTool::authorizeCommand()
{
    return QStringLiteral("authorize");
}

QString QvUninstallHelperTool::removeCommand()
{
    return QStringLiteral("remove");
}

int QvUninstallHelperTool::run(const QStringList &arguments, QTextStream &out)
{
    if (arguments.size() == 1 && arguments.first() == authorizeCommand())
        return 0;
    if (arguments.size() < 2 || arguments.first() != removeCommand())
        return 2;
    int status = 0;
    for (const QString &key : arguments.mid(1)) {
        const std::optional<RemovalTarget> target = QvRemovalTable::privilegedTarget(key);
        if (!target || target->path.isEmpty()) {
            out << "failed " << key << ": not a target of this helper\n";
            status = 1;
            continue;
        }
        // The folders above may belong to others: no link anywhere.
        const RemovalResult result = QvSafeRemoval::remove(target->path, QvSafeRemoval::Parents::NoLinks);
        switch (result.outcome) {
        case RemovalOutcome::Removed: out << "removed " << target->path << '\n'; break;
        case RemovalOutcome::Absent: out << "absent " << target->path << '\n'; break;
        case RemovalOutcome::Failed:
            out << "failed " << result.error << '\n';
            status = 1;
            break;
        }
        out.flush();
    }
    return status;
}

} // namespace qv
