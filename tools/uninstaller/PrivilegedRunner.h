#pragma once
// What the uninstaller may do only with administrator rights: obtain them
// (one prompt), and ask the root helper to remove targets of its own list by
// key, waiting for the answer. QvPkexecRunner is the real one; tests use a
// fake. Main thread.

#include <QString>
#include <QStringList>

namespace qv {

struct PrivilegedResult
{
    bool ok = false;
    QStringList failures; // what was not removed, each with its reason
};

class PrivilegedRunner
{
public:
    virtual ~PrivilegedRunner() = default;
    // Asks for the rights; false when refused or cancelled.
    [[nodiscard]] virtual bool authorizationRight() = 0;
    // Has the root helper remove these targets, in order; returns when it
    // has ended.
    [[nodiscard]] virtual PrivilegedResult executeCommand(const QStringList &helperKeys) = 0;
    // Gives the rights up.
    virtual void freeAuthorization() = 0;
};

} // namespace qv
