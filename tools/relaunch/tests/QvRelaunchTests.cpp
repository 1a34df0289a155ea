#include "tools/relaunch/QvEngineProcesses.h"
#include "tools/relaunch/QvRelaunch.h"
#include "tools/relaunch/tests/RecordingCommandRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <optional>

using namespace std::chrono_literals;

namespace qv {
namespace {

// Whether the process has ended (gone, or a zombie not yet reaped).
bool hasEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
}

class QvRelaunchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedHome = qgetenv("HOME");
        savedPrefix = qgetenv("QV_PREFIX");
        qputenv("HOME", QFile::encodeName(dir.filePath("home")));
        qputenv("QV_PREFIX", QFile::encodeName(dir.filePath("prefix")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("home/bin")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("prefix/bin")));
        app = dir.filePath("home/bin/QvUpdater");
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), app));
    }
    void TearDown() override
    {
        for (QProcess *process : {&waited, &engine, &bystander}) {
            process->kill();
            process->waitForFinished();
        }
        qputenv("HOME", savedHome);
        qputenv("QV_PREFIX", savedPrefix);
    }

    static void startSleep(QProcess &process, const QString &program, const QString &seconds)
    {
        process.start(program, {seconds});
        ASSERT_TRUE(process.waitForStarted());
    }

    int relaunch(const QStringList &arguments, std::chrono::milliseconds limit = 10s)
    {
        return QvRelaunch(runner, {limit}).run(arguments);
    }

    QTemporaryDir dir;
    QByteArray savedHome, savedPrefix;
    QString app;
    testing::RecordingCommandRunner runner;
    QProcess waited, engine, bystander;
};

TEST_F(QvRelaunchTest, FewerThanTwoArgumentsDoNothing)
{
    for (const QStringList &arguments : {QStringList {}, QStringList {app}}) {
        EXPECT_EQ(relaunch(arguments), 1);
        EXPECT_TRUE(runner.calls.isEmpty());
    }
}

TEST_F(QvRelaunchTest, WaitsForTheProcessThenRestartsTheUnitEndsStrayEnginesAndOpens)
{
    const QString unit = QvRelaunch::engineUnitName();
    ASSERT_EQ(unit, "com.quorvikhub.qvdeviceengine.service");

    // A stray engine (the installed engine program) and another program.
    const QString engineProgram = dir.filePath("prefix/bin/QvDeviceEngine");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), engineProgram));
    startSleep(engine, engineProgram, "30");
    startSleep(bystander, QStringLiteral("/bin/sleep"), "30");
    startSleep(waited, QStringLiteral("/bin/sleep"), "1");

    QStringList seen; // what was true at each call
    runner.onCall = [&](const QString &call) {
        seen.append(QStringLiteral("%1 waited-ended=%2 engine-ended=%3")
                        .arg(call.section(u' ', 0, 2))
                        .arg(hasEnded(waited.processId()))
                        .arg(hasEnded(engine.processId())));
    };
    EXPECT_EQ(relaunch({app, QString::number(waited.processId())}), 0);

    EXPECT_EQ(runner.calls.join(u'\n').toStdString(),
              QStringList({"systemctl --user stop " + unit, "systemctl --user start " + unit, "detached " + app})
                  .join(u'\n')
                  .toStdString());
    EXPECT_EQ(seen.join(u'\n').toStdString(),
              QStringList({"systemctl --user stop waited-ended=1 engine-ended=0",
                           "systemctl --user start waited-ended=1 engine-ended=0",
                           "detached " + app + " waited-ended=1 engine-ended=1"})
                  .join(u'\n')
                  .toStdString());
    ASSERT_TRUE(engine.waitForFinished(5000));
    EXPECT_EQ(engine.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(bystander.state(), QProcess::Running);
}

// A control group this test runs in (children inherit it), if it has a name.
QString ownControlGroup()
{
    QFile file(QStringLiteral("/proc/self/cgroup"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QByteArray leaf = line.mid(line.lastIndexOf(':') + 1).split('/').last();
        if (!leaf.isEmpty())
            return QString::fromUtf8(leaf);
    }
    return {};
}

TEST_F(QvRelaunchTest, EnginesOfTheUnitAreNotStrays)
{
    const QString group = ownControlGroup();
    if (group.isEmpty())
        GTEST_SKIP() << "this test runs in no named control group";
    const QString engineProgram = dir.filePath("prefix/bin/QvDeviceEngine");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), engineProgram));
    startSleep(engine, engineProgram, "30");

    EXPECT_TRUE(QvEngineProcesses(engineProgram, group).strays().isEmpty());
    EXPECT_EQ(QvEngineProcesses(engineProgram, "other.service").strays(), QList<long long> {engine.processId()});
    EXPECT_EQ(QvEngineProcesses(QStringLiteral("/bin/true"), "other.service").strays(), QList<long long> {});
}

TEST_F(QvRelaunchTest, IdsThatNameNoProcessDoNotWait)
{
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(gone.waitForFinished());
    const QString goneId = QString::number(gone.processId());
    for (const QString &id : {goneId, QString("0"), QString("-1"), QString("abc"), QString("99999999999")}) {
        SCOPED_TRACE(id.toStdString());
        runner.calls.clear();
        // A limit far below any real wait: ending in time means no wait.
        EXPECT_EQ(relaunch({app, id}, 5s), 0);
        EXPECT_EQ(runner.calls.size(), 3);
    }
}

TEST_F(QvRelaunchTest, GivesUpAfterTheLimitWithoutTouchingTheEngine)
{
    startSleep(waited, QStringLiteral("/bin/sleep"), "30");
    EXPECT_EQ(relaunch({app, QString::number(waited.processId())}, 200ms), 1);
    EXPECT_TRUE(runner.calls.isEmpty());
}

TEST_F(QvRelaunchTest, OpensWhatCanBeStartedAndReportsWhatCannot)
{
    const QString desktop = dir.filePath("home/QvUpdater.desktop");
    QFile file(desktop);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString plain = dir.filePath("home/notes.txt");
    QFile notes(plain);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();

    const struct
    {
        QString path;
        int runStatus;
        bool startResult;
        int exitStatus;
        QString lastCall; // empty: nothing opened
    } cases[] = {
        {"~/bin/QvUpdater", 0, true, 0, "detached " + app},
        {app, 0, false, 1, "detached " + app},
        {desktop, 0, true, 0, "gio launch " + desktop},
        {desktop, 2, true, 1, "gio launch " + desktop},
        {plain, 0, true, 1, {}},
        {dir.filePath("home/missing"), 0, true, 1, {}},
        {dir.filePath("home/bin"), 0, true, 1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        runner.calls.clear();
        runner.runStatus = c.runStatus;
        runner.startResult = c.startResult;
        EXPECT_EQ(relaunch({c.path, "0"}), c.exitStatus);
        ASSERT_GE(runner.calls.size(), 2);
        EXPECT_EQ(runner.calls.size() == 3 ? runner.calls.last() : QString(), c.lastCall);
    }
}

TEST(QvRelaunchArguments, ProcessIdComesFromTheLeadingDigits)
{
    const struct
    {
        const char *text;
        long long value;
    } cases[] = {
        {"4242", 4242}, {"+17", 17}, {"-5", -5}, {"12abc", 12}, {"abc", 0}, {"", 0},
        {"  7", 7}, {"- 3", 0}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QvRelaunch::leadingInteger(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(QvRelaunchArguments, TildeBecomesTheHomeFolder)
{
    EXPECT_EQ(QvRelaunch::expandTilde("~"), QDir::homePath());
    EXPECT_EQ(QvRelaunch::expandTilde("~/Apps/x"), QDir::homePath() + "/Apps/x");
    EXPECT_EQ(QvRelaunch::expandTilde("/opt/~/x"), "/opt/~/x");
    EXPECT_EQ(QvRelaunch::expandTilde("~other/x"), "~other/x");
}

} // namespace
} // namespace qv
