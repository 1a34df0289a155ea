#pragma once
// The relaunch tool: after an update it waits for the updater's process to
// end, restarts the engine's user unit, ends any engine left running outside
// it and starts the updater again. Runs on the tool's main thread.
//   QvRelaunch <path to open> <process id to wait for>

#include <QString>
#include <QStringList>

#include <chrono>

namespace qv {

class QvCommandRunner;

class QvRelaunch
{
public:
    struct Options
    {
        std::chrono::milliseconds waitLimit {std::chrono::minutes(10)};
    };

    QvRelaunch(QvCommandRunner &runner, Options options);

    // The tool's exit status for its arguments (without the program name).
    [[nodiscard]] int run(const QStringList &arguments);

    // "~" and "~/..." become the home folder; anything else stays.
    static QString expandTilde(const QString &path);
    // The leading digits after optional blanks and one sign; 0 without
    // digits; clamped to the range of an int.
    static long long leadingInteger(const QString &text);
    // The engine's user unit, as the path module maps its launch agent.
    static QString engineUnitName();

private:
    [[nodiscard]] bool open(const QString &path);

    QvCommandRunner &_runner;
    Options _options;
};

} // namespace qv
