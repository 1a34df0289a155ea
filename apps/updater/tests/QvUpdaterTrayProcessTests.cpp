// The QvUpdater program offscreen, where there is no tray: it says so once
// and keeps running, and --screenshot leaves the grabs of the login window
// and the status menu. Each test runs on a session bus of its own.
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace QvUpdaterTrayProcessTests {
namespace {

const QString kNoTrayLine = QStringLiteral("the desktop has no system tray");

class QvUpdaterTrayProcessTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                  QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus.waitForStarted(5000)) << "needs dbus-daemon";
        QDeadlineTimer deadline(5000);
        while (!bus.canReadLine() && !deadline.hasExpired())
            bus.waitForReadyRead(50);
        const QString address = QString::fromLocal8Bit(bus.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
        environment = QProcessEnvironment::systemEnvironment();
        for (const char *root : {"prefix", "shared", "tmp", "preferences", "resources"}) {
            ASSERT_TRUE(QDir().mkpath(folder.filePath(QLatin1String(root))));
        }
        environment.insert(QStringLiteral("QV_PREFIX"), folder.filePath(QStringLiteral("prefix")));
        environment.insert(QStringLiteral("QV_SHARED_SUPPORT_DIR"), folder.filePath(QStringLiteral("shared")));
        environment.insert(QStringLiteral("QV_TMP_DIR"), folder.filePath(QStringLiteral("tmp")));
        environment.insert(QStringLiteral("QV_PREFERENCES_DIR"), folder.filePath(QStringLiteral("preferences")));
        environment.insert(QStringLiteral("QV_UPDATER_RESOURCES_DIR"), folder.filePath(QStringLiteral("resources")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        updater.setProcessEnvironment(environment);
    }
    void TearDown() override
    {
        if (updater.state() != QProcess::NotRunning) {
            updater.terminate();
            if (!updater.waitForFinished(5000))
                updater.kill();
            updater.waitForFinished(2000);
        }
        bus.kill();
        bus.waitForFinished(2000);
    }

    QTemporaryDir folder;
    QProcess bus;
    QProcessEnvironment environment;
    QProcess updater;
};

TEST_F(QvUpdaterTrayProcessTests, WithoutATrayItSaysSoOnceAndKeepsRunning)
{
    updater.start(QStringLiteral(QV_UPDATER_PATH), {});
    ASSERT_TRUE(updater.waitForStarted(5000));
    // Its start takes a while on a loaded machine: wait for the line, then
    // a little longer to see that it stays alone and the updater running.
    QString errors;
    QDeadlineTimer deadline(20000);
    while (!errors.contains(kNoTrayLine) && updater.state() == QProcess::Running && !deadline.hasExpired()) {
        updater.waitForReadyRead(100);
        errors += QString::fromLocal8Bit(updater.readAllStandardError());
    }
    EXPECT_FALSE(updater.waitForFinished(1500));
    ASSERT_EQ(updater.state(), QProcess::Running);
    errors += QString::fromLocal8Bit(updater.readAllStandardError());
    EXPECT_EQ(errors.count(kNoTrayLine), 1) << errors.toStdString();
}

TEST_F(QvUpdaterTrayProcessTests, ScreenshotSavesTheLoginWindowAndTheStatusMenu)
{
    const QString shots = folder.filePath(QStringLiteral("shots"));
    updater.start(QStringLiteral(QV_UPDATER_PATH), {QStringLiteral("--screenshot"), shots});
    ASSERT_TRUE(updater.waitForFinished(30000));
    EXPECT_EQ(updater.exitCode(), 0) << updater.readAllStandardError().toStdString();
    const QImage window(QDir(shots).filePath(QStringLiteral("login-window.png")));
    const QImage menu(QDir(shots).filePath(QStringLiteral("status-menu.png")));
    ASSERT_FALSE(window.isNull());
    ASSERT_FALSE(menu.isNull());
    EXPECT_GE(window.width(), 400);
    EXPECT_GE(window.height(), 500);
    EXPECT_GT(menu.width(), 0);
}

} // namespace
} // namespace QvUpdaterTrayProcessTests
