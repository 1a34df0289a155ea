#pragma once
// Runs programs as child processes through ChildProcess. Any thread.

#include "tools/relaunch/QvCommandRunner.h"

namespace qv {

class QvChildProcessRunner final : public QvCommandRunner
{
public:
    int run(const QString &program, const QStringList &arguments) override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
};

} // namespace qv
