// The engine as a process: QvDeviceEngine itself, and the same program over
// recording device managers (QvDeviceEngineHarness), each on a private
// session bus and a temporary root, talked to through the real ports by a
// configurator-side peer.
#include "engine/core/EnginePortNames.h"
#include "engine/core/QvUpdaterInterface.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "platform/messageport/MessagePortClient.h"
#include "platform/messageport/MessagePortPath.h"
#include "testing/configurator-peer/ConfiguratorPeer.h"
#include "testing/engine-fakes/QvRecordingJournal.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <QSet>

#include <csignal>

namespace {

using namespace std::chrono_literals;

class QvDeviceEngineProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_bus.address().isEmpty()) << "no private session bus";
        ASSERT_TRUE(m_peer.start());
    }

    void TearDown() override
    {
        if (m_engine.state() != QProcess::NotRunning) {
            m_engine.kill();
            m_engine.waitForFinished(5000);
        }
        if (m_updaterHeld)
            QDBusConnection::disconnectFromBus(QStringLiteral("fake updater"));
    }

    void startEngine(const QString &program, const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
        for (const QString &key : extra.keys())
            environment.insert(key, extra.value(key));
        m_engine.setProcessEnvironment(environment);
        m_engine.setProgram(program);
        m_engine.setProcessChannelMode(QProcess::SeparateChannels);
        m_engine.start();
        ASSERT_TRUE(m_engine.waitForStarted(10000));
    }

    QString engineOutput()
    {
        m_output += QString::fromUtf8(m_engine.readAllStandardError());
        return m_output;
    }

    bool portIsServed() const
    {
        return qv::MessagePortClient(QLatin1String(EnginePortNames::kEngine), 200ms).isValid();
    }

    // Checks that the engine waits for the updater without serving its
    // port, then takes the updater's name on the bus and waits for the port.
    void expectPortOnlyOnceTheUpdaterRuns()
    {
        ASSERT_TRUE(porttest::spinUntil([&] { return engineOutput().contains("waiting for the updater"); }, 20s))
            << engineOutput().toStdString();
        // A few of its polls go by.
        porttest::spinUntil([] { return false; }, 350ms);
        EXPECT_FALSE(QFileInfo::exists(qv::MessagePortPath::socketPath(QLatin1String(EnginePortNames::kEngine))));
        EXPECT_FALSE(portIsServed());
        EXPECT_EQ(m_engine.state(), QProcess::Running);

        QDBusConnection updater = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("fake updater"));
        ASSERT_TRUE(updater.isConnected());
        ASSERT_TRUE(updater.registerService(QLatin1String(QvUpdaterInterface::kBundleIdentifier)));
        m_updaterHeld = true;
        ASSERT_TRUE(porttest::spinUntil([&] { return portIsServed(); }, 20s)) << engineOutput().toStdString();
    }

    void terminateEngine()
    {
        ::kill(pid_t(m_engine.processId()), SIGTERM);
        ASSERT_TRUE(m_engine.waitForFinished(10000));
        EXPECT_EQ(m_engine.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_engine.exitCode(), 0) << engineOutput().toStdString();
    }

    // Requests sent as the configurator sends them; the answers in arrival
    // order once a last answer that surely arrives is in.
    QList<ConfiguratorPeer::Received> answersTo(const QList<std::pair<qint32, QVariantMap>> &requests)
    {
        m_peer.clear();
        for (const auto &[id, request] : requests)
            ConfiguratorPeer::sendRequestToRemotePort(request, id);
        // A registration of an unknown product: answered with its id.
        ConfiguratorPeer::sendRequestToRemotePort({{"ProductID", 9999}, {"DockID", 9999}, {"ResponseMsgPortName", ""}}, 0);
        EXPECT_TRUE(porttest::spinUntil([&] {
            const auto received = m_peer.received();
            return !received.isEmpty() && received.last().payload.value("ProductID") == 9999;
        }));
        QList<ConfiguratorPeer::Received> all = m_peer.received();
        if (!all.isEmpty())
            all.removeLast();
        return all;
    }

    enginetest::EngineRoot m_root;
    enginetest::PrivateSessionBus m_bus;
    ConfiguratorPeer m_peer;
    QProcess m_engine;
    QString m_output;
    bool m_updaterHeld = false;
};

QSet<int> idSet(const QVariant &list)
{
    QSet<int> ids;
    for (const QVariant &id : list.toList())
        ids.insert(id.toInt());
    return ids;
}

TEST_F(QvDeviceEngineProcessTest, EngineOverRecordingManagersServesTheFixtureProducts)
{
    const QString journalPath = m_root.path("journal.txt");
    QProcessEnvironment extra;
    extra.insert("QV_ENGINE_HARNESS_JOURNAL", journalPath);
    extra.insert("QV_ENGINE_HARNESS_ATTACHED", "3121,37,3329");
    startEngine(QStringLiteral(QV_ENGINE_HARNESS_PATH), extra);
    expectPortOnlyOnceTheUpdaterRuns();

    const QList<std::pair<qint32, QVariantMap>> requests {
        {0, {{"DefaultQvPlistPath", m_root.listPath("Draxen")}, {"ProductID", 2565}, {"DockID", 37},
             {"ProductName", "Draxen Pro"}, {"ResponseMsgPortName", "SkarnConfiguratorReplyPort"}}},
        {0, {{"DefaultQvPlistPath", m_root.listPath("SkarnTorrinV2")}, {"ProductID", "3121"},
             {"ProductName", "Skarn Torrin"}, {"ResponseMsgPortName", ""}}},
        {56, {{"ResponseMsgPortName", "SkarnConfiguratorReplyPort"}}},
        {103, {{"ProductID", 3121}, {"ResponseMsgPortName", ""}}},
        {199, {{"ProductID", 3121}, {"ResponseMsgPortName", ""}}},
        {201, {{"ProductID", 3121}, {"ResponseMsgPortName", ""}}},
        {-1, {{"ProductID", 3121}, {"ResponseMsgPortName", ""}}},
    };
    const auto answers = answersTo(requests);
    ASSERT_EQ(answers.size(), 3);
    EXPECT_EQ(answers[0].messageId, 0);
    EXPECT_EQ(answers[0].payload, (QVariantMap {{"ProductID", 37}, {"ReturnStatus", true}}));
    EXPECT_EQ(answers[1].messageId, 0);
    EXPECT_EQ(answers[1].payload, (QVariantMap {{"ProductID", "3121"}, {"ReturnStatus", true}}));
    EXPECT_EQ(answers[2].messageId, 56);
    EXPECT_EQ(idSet(answers[2].payload.value("AttachedDevices")), (QSet<int> {3121, 37, 3329}));
    EXPECT_TRUE(m_peer.violations().isEmpty()) << m_peer.violations().join('\n').toStdString();

    terminateEngine();

    const QStringList journal = QvRecordingJournal::readFile(journalPath);
    ASSERT_FALSE(journal.isEmpty());
    EXPECT_EQ(journal.first(), "eventParser initializeHIDCodeLUT");
    EXPECT_EQ(journal.last(), "eventParser destroyHIDCodeLUT");
    for (const char *created : {"3121 created(true)", "2565 created(true)", "37 created(false)", "2832 created(true)",
                                "3329 created(true)"})
        EXPECT_EQ(journal.count(created), 1) << created;

    // The termination sweep is the last thing each manager hears before it ends.
    const auto endsWith = [&](int productId, const QStringList &tail) {
        const QStringList lines = QvRecordingJournal::linesFor(journal, productId);
        EXPECT_GE(lines.size(), tail.size()) << productId;
        EXPECT_EQ(lines.mid(lines.size() - tail.size()), tail) << productId;
    };
    const QString mode = "executeCommandToDevice(platform 0x%1, class 0x00, command 0x0004, attempts 10, CommandReplyDummy, 00 00)";
    endsWith(3121, {"otfmCancelled", "setUserlogsout(true)", "manageDeviceProfilesAndSettingsWithData(nothing, 18)",
                    "setReactiveEffectToStaticEffectForMousemat", "resetCommandsForDevice",
                    "setAdvanceLightingToPreviousBasic", "setGameModeUsingDevice(own device, 0)",
                    "setGameModeLED(false)", "setLightingToSpectrumCycling", mode.arg("2561"), "destroyed"});
    endsWith(2565, {"setLightingToSpectrumCycling", mode.arg("4051"), "destroyed"});
    endsWith(37, {"setLightingToSpectrumCycling", mode.arg("4051"), "destroyed"});
    endsWith(2832, {"setIsDeviceWired(true)", mode.arg("c000"), "destroyed"});
    EXPECT_EQ(QvRecordingJournal::linesFor(journal, 3121).count("otfmCancelled"), 1); // the sweep runs once
    EXPECT_FALSE(portIsServed());
}

TEST_F(QvDeviceEngineProcessTest, EngineWaitsForTheUpdaterServesAndEndsOnSigterm)
{
    startEngine(QStringLiteral(QV_DEVICE_ENGINE_PATH));
    expectPortOnlyOnceTheUpdaterRuns();

    // No device managers yet: the registration finds no device, the list is empty.
    const auto answers = answersTo({
        {0, {{"DefaultQvPlistPath", m_root.listPath("SkarnTorrinV2")}, {"ProductID", 3121}, {"ResponseMsgPortName", ""}}},
        {56, {{"ResponseMsgPortName", "SkarnConfiguratorReplyPort"}}},
    });
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(answers[0].payload, (QVariantMap {{"ReturnStatus", false}}));
    EXPECT_EQ(answers[1].payload, (QVariantMap {{"AttachedDevices", QVariantList {}}}));

    // A second engine cannot take the port and ends at once.
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(QV_DEVICE_ENGINE_PATH), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(portIsServed());

    terminateEngine();
    EXPECT_TRUE(engineOutput().contains("terminating")) << engineOutput().toStdString();
    EXPECT_FALSE(portIsServed());
}

} // namespace
