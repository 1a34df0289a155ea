// The QvUpdater program as a process: its options, its bus name, and the
// engine it keeps running (the engine harness installed as QvDeviceEngine
// in a temporary prefix). Each test runs its updaters on a session bus of
// its own, so that they meet no other test's updater or stand-in.
#include "apps/updater/MainClasses/QvDeviceEngineControl.h"
#include "engine/core/QvUpdaterInterface.h"
#include "platform/messageport/MessagePortClient.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace QvUpdaterProcessTests {
namespace {

const QString kEnginePort = QStringLiteral("QuorvikDeviceEngineMsgPort");

bool waitFor(const std::function<bool()> &condition, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QThread::msleep(25);
    return condition();
}

bool portIsValid()
{
    return qv::MessagePortClient(kEnginePort, std::chrono::milliseconds(200)).isValid();
}

// The processes started from the given program path (their first argument).
QList<qint64> processesStartedAs(const QString &program)
{
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (cmdline.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0)) == program)
            found.append(pid);
    }
    return found;
}

class QvUpdaterProcessTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                  QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus.waitForStarted(5000)) << "needs dbus-daemon";
        ASSERT_TRUE(waitFor([this] { return bus.canReadLine() || bus.waitForReadyRead(50); }, 5000));
        const QString address = QString::fromLocal8Bit(bus.readLine()).trimmed();
        QDBusConnection connection = QDBusConnection::connectToBus(address, QStringLiteral("updater-process-tests"));
        ASSERT_TRUE(connection.isConnected());
        _savedTmp = qgetenv("QV_TMP_DIR");
        qputenv("QV_TMP_DIR", QFile::encodeName(root.path() + QStringLiteral("/tmp")));
        ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/prefix/bin")));
        ASSERT_TRUE(QFile::link(QStringLiteral(QV_ENGINE_HARNESS_PATH),
                                root.path() + QStringLiteral("/prefix/bin/QvDeviceEngine")));
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QV_PREFIX"), root.path() + QStringLiteral("/prefix"));
        environment.insert(QStringLiteral("QV_SHARED_SUPPORT_DIR"), root.path() + QStringLiteral("/shared"));
        environment.insert(QStringLiteral("QV_TMP_DIR"), root.path() + QStringLiteral("/tmp"));
        environment.insert(QStringLiteral("QV_ENGINE_HARNESS_JOURNAL"), root.path() + QStringLiteral("/journal"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    }
    bool updaterNameHeld() const
    {
        QDBusConnection connection(QStringLiteral("updater-process-tests"));
        return connection.interface()
               && connection.interface()->isServiceRegistered(QLatin1String(QvUpdaterInterface::kBundleIdentifier));
    }
    QList<qint64> harnessProcesses() const
    {
        return processesStartedAs(root.path() + QStringLiteral("/prefix/bin/QvDeviceEngine"));
    }
    void TearDown() override
    {
        for (QProcess *process : {&updater, &second}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000))
                    process->kill();
                process->waitForFinished(2000);
            }
        }
        for (const qint64 pid : harnessProcesses())
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        waitFor([this] { return harnessProcesses().isEmpty(); }, 5000);
        qputenv("QV_TMP_DIR", _savedTmp);
        QDBusConnection::disconnectFromBus(QStringLiteral("updater-process-tests"));
        bus.terminate();
        if (!bus.waitForFinished(3000))
            bus.kill();
        bus.waitForFinished(2000);
    }
    void start(QProcess &process, const QStringList &arguments = {})
    {
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QV_UPDATER_PATH), arguments);
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    QProcess bus; // the tests' own dbus-daemon
    QTemporaryDir root;
    QProcessEnvironment environment;
    QProcess updater;
    QProcess second;

private:
    QByteArray _savedTmp;
};

TEST_F(QvUpdaterProcessTests, HelpListsTheOptions)
{
    start(updater, {QStringLiteral("--help")});
    ASSERT_TRUE(updater.waitForFinished(10000));
    EXPECT_EQ(updater.exitCode(), 0);
    const QString help = QString::fromLocal8Bit(updater.readAllStandardOutput());
    EXPECT_TRUE(help.contains(QStringLiteral("--help")));
    EXPECT_TRUE(help.contains(QLatin1String(QvUpdaterInterface::kBundleIdentifier)));
}

TEST_F(QvUpdaterProcessTests, TheUpdaterKeepsTheEngineRunningAndASecondUpdaterExits)
{
    start(updater);
    ASSERT_TRUE(waitFor([this] { return updaterNameHeld(); }, 10000));
    ASSERT_TRUE(waitFor(portIsValid, 10000)) << "the engine harness never opened its port";

    start(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(second.readAllStandardError()).contains(QStringLiteral("already running")));

    const QList<qint64> engines = harnessProcesses();
    ASSERT_FALSE(engines.isEmpty());
    for (const qint64 pid : engines)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    ASSERT_TRUE(waitFor([] { return !portIsValid(); }, 3000));
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(waitFor(portIsValid, 6000)) << "the watchdog did not bring the engine back";
    // One watchdog period, and the engine's own start-up.
    EXPECT_LT(elapsed.elapsed(), 4000);
}

TEST_F(QvUpdaterProcessTests, StoppingTheEngineKillsOnlyAHolderThatOutstaysTheWait)
{
    for (const bool ignoresTerm : {false, true}) {
        SCOPED_TRACE(ignoresTerm ? "ignores SIGTERM" : "ends on SIGTERM");
        QProcess holder;
        holder.setProcessEnvironment(environment);
        QStringList arguments {QStringLiteral("com.quorvikhub.qvdeviceengine")};
        if (ignoresTerm)
            arguments.append(QStringLiteral("--ignore-term"));
        holder.start(QStringLiteral(QV_BUS_NAME_HOLDER_PATH), arguments);
        ASSERT_TRUE(holder.waitForReadyRead(10000));
        ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));

        qv::updater::QvDeviceEngineControl control(QDBusConnection(QStringLiteral("updater-process-tests")));
        QElapsedTimer elapsed;
        elapsed.start();
        control.terminateQvDeviceEngine();
        ASSERT_TRUE(holder.waitForFinished(3000));
        EXPECT_EQ(holder.exitStatus(), QProcess::CrashExit);
        if (ignoresTerm)
            EXPECT_GE(elapsed.elapsed(), 2900); // killed only after the wait
        else
            EXPECT_LT(elapsed.elapsed(), 2500); // ended on its own
    }
}

} // namespace
} // namespace QvUpdaterProcessTests
