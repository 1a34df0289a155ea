#include "platform/foundation/ChildProcess.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>

#include <signal.h>

using qv::ChildProcess;
using qv::ProcessResult;
using namespace std::chrono_literals;

namespace {

ProcessResult shell(const QString &script, std::chrono::milliseconds timeout = 30s,
                    const QByteArray &input = {})
{
    return ChildProcess::run("/bin/sh", {"-c", script}, timeout, input);
}

TEST(ChildProcessTest, CapturesOutputAndExitCode)
{
    const ProcessResult failing = shell("printf out; printf err >&2; exit 3");
    EXPECT_TRUE(failing.started);
    EXPECT_FALSE(failing.timedOut);
    EXPECT_FALSE(failing.crashed);
    EXPECT_EQ(failing.exitCode, 3);
    EXPECT_EQ(failing.standardOutput, "out");
    EXPECT_EQ(failing.standardError, "err");
    EXPECT_FALSE(failing.ok());

    const ProcessResult fine = shell("printf done");
    EXPECT_TRUE(fine.ok());
    EXPECT_EQ(fine.exitCode, 0);
    EXPECT_EQ(fine.standardOutput, "done");

    // Output larger than a pipe buffer does not block the child.
    const ProcessResult large = shell("head -c 1000000 /dev/zero");
    EXPECT_TRUE(large.ok());
    EXPECT_EQ(large.standardOutput.size(), 1000000);
}

TEST(ChildProcessTest, FeedsStandardInput)
{
    const QByteArray input = QByteArray("line one\n") + QByteArray(200000, 'x');
    const ProcessResult echoed = ChildProcess::run("cat", {}, 30s, input);
    EXPECT_TRUE(echoed.ok());
    EXPECT_EQ(echoed.standardOutput, input);

    // Without input the child reads end of file at once.
    const ProcessResult empty = ChildProcess::run("cat", {}, 10s);
    EXPECT_TRUE(empty.ok());
    EXPECT_FALSE(empty.timedOut);
    EXPECT_TRUE(empty.standardOutput.isEmpty());
}

TEST(ChildProcessTest, TimeOutKillsTheChild)
{
    QElapsedTimer elapsed;
    elapsed.start();
    const ProcessResult result = shell("echo $$; exec sleep 30", 300ms);
    EXPECT_LT(elapsed.elapsed(), 10000);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.ok());

    bool ok = false;
    const pid_t pid = result.standardOutput.trimmed().toInt(&ok);
    ASSERT_TRUE(ok) << result.standardOutput.constData();
    errno = 0;
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(ChildProcessTest, ReportsAChildEndedBySignal)
{
    const ProcessResult result = shell("kill -KILL $$");
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.crashed);
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.ok());
}

TEST(ChildProcessTest, ArgumentsReachTheChildLiterally)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString marker = dir.path() + "/marker";
    const QStringList arguments = {
        "two words",
        "it's",
        "\"double quoted\"",
        "; touch " + marker,
        "$(touch " + marker + ")",
        "`touch " + marker + "`",
        "| cat",
        "*",
        "$HOME",
        "back\\slash",
        "",
        "-n",
    };
    QStringList withFormat = arguments;
    withFormat.prepend("%s\\n");
    const ProcessResult result = ChildProcess::run("printf", withFormat);
    ASSERT_TRUE(result.ok()) << result.standardError.constData();
    const QString expected = arguments.join(u'\n') + u'\n';
    EXPECT_EQ(QString::fromUtf8(result.standardOutput), expected);
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(ChildProcessTest, MissingProgramDoesNotStart)
{
    for (const QString &program : {QStringLiteral("/nonexistent/program"), QStringLiteral("qv-no-such-program"),
                                   QString(), QStringLiteral("/")}) {
        SCOPED_TRACE(program.toStdString());
        const ProcessResult result = ChildProcess::run(program, {"x"});
        EXPECT_FALSE(result.started);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.exitCode, -1);
        qint64 pid = 0;
        EXPECT_FALSE(ChildProcess::startDetached(program, {"x"}, &pid));
    }
}

TEST(ChildProcessTest, StartDetachedGivesTheChildPid)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pidFile = dir.path() + "/pid";
    qint64 pid = 0;
    ASSERT_TRUE(ChildProcess::startDetached(
        "/bin/sh", {"-c", "printf %s $$ > \"$1.part\" && mv \"$1.part\" \"$1\"", "sh", pidFile}, &pid));
    EXPECT_GT(pid, 0);

    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(pidFile) && waited.elapsed() < 10000)
        QThread::msleep(10);
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toLongLong(), pid);
}

} // namespace
