#pragma once
// Administrator rights through polkit: the root helper started with pkexec
// (its action keeps the authorization for a while, so there is one prompt).
// Main thread; each call blocks until the helper ends.

#include "tools/uninstaller/PrivilegedRunner.h"

namespace qv {

class QvPkexecRunner final : public PrivilegedRunner
{
public:
    QvPkexecRunner();

    bool authorizationRight() override;
    PrivilegedResult executeCommand(const QStringList &helperKeys) override;
    void freeAuthorization() override;

    static QString helperProgram(); // <prefix>/libexec/quorvik/QvUninstallHelper

private:
    QString _helper;
};

} // namespace qv
