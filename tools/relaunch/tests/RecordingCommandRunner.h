#pragma once
// A command runner for tests: records every call in order and answers with
// set results; a hook sees each call as it happens.

#include "tools/relaunch/QvCommandRunner.h"

#include <functional>

namespace qv::testing {

class RecordingCommandRunner final : public QvCommandRunner
{
public:
    int run(const QString &program, const QStringList &arguments) override
    {
        record(program, arguments);
        return runStatus;
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        record(QStringLiteral("detached ") + program, arguments);
        return startResult;
    }

    QStringList calls;            // "program arg arg ..."
    int runStatus = 0;
    bool startResult = true;
    std::function<void(const QString &call)> onCall;

private:
    void record(const QString &program, const QStringList &arguments)
    {
        const QString call = (QStringList {program} + arguments).join(u' ');
        calls.append(call);
        if (onCall)
            onCall(call);
    }
};

} // namespace qv::testing
