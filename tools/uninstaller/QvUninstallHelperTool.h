#pragma once
// The root helper's work: "authorize" does nothing (starting it is the
// prompt), "remove <key>..." removes the targets of its own fixed list, in
// order, one line per target on the output:
//   removed|absent <path>       or   failed <path or key>: <reason>
// It never takes a path from its caller. The helper's main thread.

#include <QStringList>
#include <QTextStream>

namespace qv {

class QvUninstallHelperTool
{
public:
    static QString authorizeCommand(); // "authorize"
    static QString removeCommand();    // "remove"

    // The exit status: 0 when everything asked for is gone, 1 when
    // something failed, 2 for a command it does not know.
    [[nodiscard]] static int run(const QStringList &arguments, QTextStream &out);
};

} // namespace qv
