// The QuorvikVelmora program against the scripted updater peer, each test on
// a private session bus and a temporary root.

#include "engine/core/tests/EngineTestSupport.h"
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {

bool waitUntil(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (bus.address().isEmpty())
            GTEST_SKIP() << "no dbus-daemon";
        ASSERT_TRUE(root.isValid());
        environment = QProcessEnvironment::systemEnvironment();
        for (const char *folder : {"data", "config", "runtime", "home", "prefix"})
            ASSERT_TRUE(QDir().mkpath(root.filePath(QLatin1String(folder))));
        QFile::setPermissions(root.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        environment.insert("HOME", root.filePath("home"));
        environment.insert("XDG_DATA_HOME", root.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
        environment.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        environment.insert("QV_PREFIX", root.filePath("prefix"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.remove("QV_TMP_DIR");
    }

    void TearDown() override
    {
        for (QProcess *process : {&configurator, &second, &peer}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // Starts the peer with the script (none: its default one).
    void startPeer(const std::optional<QVariantMap> &script = std::nullopt)
    {
        QStringList arguments;
        if (script) {
            const QString path = root.filePath("script.plist");
            ASSERT_TRUE(qv::PropertyList::writeFile(path, *script, qv::PlistFormat::Xml));
            arguments << "--script" << path;
        }
        peer.setProcessEnvironment(environment);
        peer.start(QStringLiteral(QV_UPDATER_PEER_PATH), arguments);
        ASSERT_TRUE(peer.waitForStarted(10000));
        ASSERT_TRUE(waitUntil([&] { readPeer(); return peerLines.contains("ready"); }, 10000));
    }

    void readPeer()
    {
        while (peer.canReadLine())
            peerLines.append(QString::fromUtf8(peer.readLine()).trimmed());
    }

    void startConfigurator(QProcess &process, const QStringList &arguments = {})
    {
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QV_CONFIGURATOR_PATH), arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    bool peerReceived(int operation)
    {
        readPeer();
        return peerLines.contains(QStringLiteral("{\"PELLUX_UI_OPERATION\":%1}").arg(operation));
    }

    enginetest::PrivateSessionBus bus;
    QTemporaryDir root;
    QProcessEnvironment environment;
    QProcess peer, configurator, second;
    QStringList peerLines;
};

TEST_F(ProgramTest, WithoutAnAnswerTheConfiguratorEndsTenSecondsAfterItsStart)
{
    startPeer(QVariantMap {});
    QElapsedTimer timer;
    timer.start();
    startConfigurator(configurator);
    ASSERT_TRUE(waitUntil([&] { return peerReceived(12); }, 10000));
    EXPECT_TRUE(peerReceived(3));
    EXPECT_TRUE(peerReceived(5));
    ASSERT_TRUE(waitUntil([&] { return configurator.state() == QProcess::NotRunning; }, 20000));
    EXPECT_GE(timer.elapsed(), 9500);
    EXPECT_EQ(configurator.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(configurator.exitCode(), 0);
}

TEST_F(ProgramTest, AUserConfirmedThreeSecondsAfterTheQuestionKeepsItRunning)
{
    startPeer(QVariantMap {{"3", QVariantList {QVariantMap {{"PELLUX_UI_OPERATION", 0},
                                                            {"PELLUX_USER_IS_LOGIN", true},
                                                            {"PELLUX_LOGIN_USERNAME", "Player One"},
                                                            {"delay", 3.0}}}}});
    startConfigurator(configurator);
    ASSERT_TRUE(waitUntil([&] { return peerReceived(6); }, 10000)); // the update check after sign-in
    EXPECT_FALSE(waitUntil([&] { return configurator.state() == QProcess::NotRunning; }, 9000));
}

TEST_F(ProgramTest, ASecondStartHandsItsUrlOverAndEnds)
{
    startPeer();
    startConfigurator(configurator);
    ASSERT_TRUE(waitUntil([&] { return peerReceived(6); }, 10000));
    startConfigurator(second, {"QuorvikVelmora://OpenVelmora=1234"});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(configurator.state(), QProcess::Running);
}

TEST_F(ProgramTest, TheScreenshotIsTheMainWindowAfterSignIn)
{
    startPeer();
    const QString file = root.filePath("window.png");
    startConfigurator(configurator, {"--screenshot", file});
    ASSERT_TRUE(configurator.waitForFinished(20000));
    EXPECT_EQ(configurator.exitCode(), 0) << configurator.readAllStandardError().constData();
    const QImage image(file);
    EXPECT_EQ(image.size(), QSize(960, 640));
}

} // namespace
