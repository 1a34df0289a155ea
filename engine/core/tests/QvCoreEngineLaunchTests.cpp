// The delegate's life: creation, the wait for the updater, the launch
// sequence, the updater's notifications, termination signals and teardown.
#include "Common/QvCoreUtility.h"
#include "engine/core/EngineMessage.h"
#include "engine/core/EnginePortNames.h"
#include "engine/core/QvCoreEngineAppDelegate.h"
#include "engine/core/QvProductPropertyList.h"
#include "engine/core/QvTerminationSignals.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/messageport/MessagePortClient.h"
#include "platform/messageport/MessagePortServer.h"
#include "testing/engine-fakes/QvRecordingCommandQueue.h"
#include "testing/engine-fakes/QvRecordingDeviceManager.h"
#include "testing/engine-fakes/QvRecordingEventParser.h"
#include "testing/engine-fakes/QvScriptedUpdater.h"

#include <csignal>

namespace {

using namespace std::chrono_literals;

bool enginePortIsServed()
{
    return qv::MessagePortClient(QLatin1String(EnginePortNames::kEngine), 200ms).isValid();
}

class QvCoreEngineLaunchTest : public ::testing::Test
{
protected:
    std::unique_ptr<QvCoreEngineAppDelegate> makeDelegate(int notRunningAnswers)
    {
        m_updater = std::make_shared<QvScriptedUpdater>(notRunningAnswers);
        QvCoreEngineServices services;
        services.updater = m_updater;
        services.eventParser = std::make_shared<QvRecordingEventParser>(m_journal);
        services.commandQueue = std::make_shared<QvRecordingCommandQueue>(m_journal);
        services.deviceManagerFactory = QvRecordingDeviceManager::factory(m_journal, [this](QvRecordingDeviceManager &m) {
            m_portServedAtScan = m_portServedAtScan && enginePortServedOnce();
            m_managers.insert(m.recordingDevice().productID(), &m);
        });
        services.dispatchObserver = [this](qint32 id, std::string_view, const QVariantMap &request) {
            m_dispatched.append({id, request});
        };
        return std::make_unique<QvCoreEngineAppDelegate>(std::move(services));
    }

    bool enginePortServedOnce()
    {
        if (!m_portChecked) {
            m_portChecked = true;
            m_portServed = enginePortIsServed();
        }
        return m_portServed;
    }

    enginetest::EngineRoot m_root;
    std::shared_ptr<QvRecordingJournal> m_journal = std::make_shared<QvRecordingJournal>();
    std::shared_ptr<QvScriptedUpdater> m_updater;
    QHash<int, QvRecordingDeviceManager *> m_managers;
    QList<std::pair<qint32, QVariantMap>> m_dispatched;
    bool m_portServedAtScan = true;
    bool m_portChecked = false;
    bool m_portServed = false;
};

TEST_F(QvCoreEngineLaunchTest, WithTheUpdaterRunningTheLaunchDoesNotWait)
{
    auto delegate = makeDelegate(0);
    EXPECT_EQ(m_journal->lines(), QStringList {"eventParser initializeHIDCodeLUT"});
    int launched = 0;
    QObject::connect(delegate.get(), &QvCoreEngineAppDelegate::didFinishLaunching, [&] { ++launched; });
    delegate->applicationWillFinishLaunching();
    EXPECT_TRUE(delegate->isLaunched());
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(m_updater->questions(), 1);
    EXPECT_TRUE(enginePortIsServed());
    // The scan ran after the port was served.
    EXPECT_EQ(m_managers.size(), 5);
    EXPECT_TRUE(m_portServedAtScan);
    EXPECT_TRUE(m_portChecked);
}

TEST_F(QvCoreEngineLaunchTest, WaitsForTheUpdaterBeforeServingThePort)
{
    auto delegate = makeDelegate(2);
    delegate->applicationWillFinishLaunching();
    EXPECT_FALSE(delegate->isLaunched());
    EXPECT_FALSE(enginePortIsServed());
    EXPECT_TRUE(m_managers.isEmpty());
    ASSERT_TRUE(porttest::spinUntil([&] { return delegate->isLaunched(); }, 5s));
    EXPECT_EQ(m_updater->questions(), 3);
    EXPECT_TRUE(enginePortIsServed());
    EXPECT_EQ(m_managers.size(), 5);
}

TEST_F(QvCoreEngineLaunchTest, RequestsThroughThePortReachTheirHandlers)
{
    auto delegate = makeDelegate(0);
    delegate->applicationWillFinishLaunching();
    ASSERT_TRUE(delegate->isLaunched());
    porttest::offMainThread([] {
        qv::MessagePortClient client{QLatin1String(EnginePortNames::kEngine)};
        const QByteArray data = QvCoreUtility::convertDictionaryToData(QVariantMap {{"ProductID", 3121}});
        for (const QByteArray &chunk : EngineMessage::chunksForPayload(data))
            EXPECT_EQ(client.send(2, chunk, 5s), qv::MessagePortStatus::Success);
    });
    ASSERT_TRUE(porttest::spinUntil([&] { return !m_dispatched.isEmpty(); }));
    EXPECT_EQ(m_dispatched.first().first, 2);
    EXPECT_EQ(m_dispatched.first().second, (QVariantMap {{"ProductID", 3121}}));
}

TEST_F(QvCoreEngineLaunchTest, APortServedElsewhereFailsTheLaunch)
{
    auto other = qv::MessagePortServer::create(QLatin1String(EnginePortNames::kEngine), [](qint32, const QByteArray &) {});
    ASSERT_NE(other, nullptr);
    auto delegate = makeDelegate(0);
    int failed = 0;
    QObject::connect(delegate.get(), &QvCoreEngineAppDelegate::launchFailed, [&] { ++failed; });
    delegate->applicationWillFinishLaunching();
    EXPECT_FALSE(delegate->isLaunched());
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(m_managers.isEmpty());
}

TEST_F(QvCoreEngineLaunchTest, TeardownClosesThePortAndEndsTheManagers)
{
    auto delegate = makeDelegate(0);
    delegate->applicationWillFinishLaunching();
    ASSERT_TRUE(delegate->isLaunched());
    m_journal->clear();
    delegate.reset();
    EXPECT_FALSE(enginePortIsServed());
    const QStringList lines = m_journal->lines();
    EXPECT_EQ(lines.filter(" destroyed").size(), 5);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), "eventParser destroyHIDCodeLUT");
}

TEST_F(QvCoreEngineLaunchTest, FinishedInstallationRescansThePlugIns)
{
    auto delegate = makeDelegate(0);
    delegate->applicationWillFinishLaunching();
    ASSERT_TRUE(delegate->isLaunched());
    const QString path = QvProductPropertyList::productListPath(m_root.pluginsFolder() + "/Novel", "Novel");
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(qv::PropertyList::writeFile(path, QVariantMap {{"Default Settings", QVariantMap {{"DeviceSettings",
        QVariantMap {{"ProductString", "Novel"}, {"PID", 6001}, {"DeviceType", "Mouse"}}}}}}, qv::PlistFormat::Xml));

    qv::DistributedNotificationCenter &center = qv::DistributedNotificationCenter::defaultCenter();
    if (!center.isConnected())
        GTEST_SKIP() << "no session bus";
    // Notifications that must not rescan, then one that must.
    const QVariantMap ignored[] = {
        {},
        {{"PELLUX_INSTALL_UPDATE_ARRAY", QVariantList {}}},
        {{"PELLUX_INSTALL_UPDATE_ARRAY", QVariantList {QVariantMap {{"PELLUX_IS_FINISH_INSTALLING", false}}}}},
        {{"PELLUX_INSTALL_UPDATE_ARRAY", QVariantMap {{"PELLUX_IS_FINISH_INSTALLING", true}}}},
    };
    for (const QVariantMap &userInfo : ignored)
        ASSERT_TRUE(center.post("PELLUX_LISTEN_INSTALL_UPDATE", {}, userInfo));
    // The poster hears its own notifications in order: once this one has
    // arrived, the others have been handled.
    bool marker = false;
    const auto id = center.addObserver("qv test marker", [&](const qv::Notification &) { marker = true; });
    ASSERT_TRUE(center.post("qv test marker"));
    ASSERT_TRUE(porttest::spinUntil([&] { return marker; }));
    center.removeObserver(id);
    EXPECT_EQ(delegate->getDeviceManagerWithPID(6001), nullptr);

    ASSERT_TRUE(center.post("PELLUX_LISTEN_INSTALL_UPDATE", {},
                            {{"PELLUX_INSTALL_UPDATE_ARRAY",
                              QVariantList {QVariantMap {{"PELLUX_IS_FINISH_INSTALLING", true}}, QVariantMap {}}}}));
    EXPECT_TRUE(porttest::spinUntil([&] { return delegate->getDeviceManagerWithPID(6001) != nullptr; }));
}

TEST_F(QvCoreEngineLaunchTest, OfflineStartRestoresTheActiveProfileThroughTheOwnPort)
{
    auto delegate = makeDelegate(0);
    delegate->applicationWillFinishLaunching();
    ASSERT_TRUE(delegate->isLaunched());
    qv::DistributedNotificationCenter &center = qv::DistributedNotificationCenter::defaultCenter();
    if (!center.isConnected())
        GTEST_SKIP() << "no session bus";

    const QVariantList profiles {QVariantMap {{"ProfileID", 2}}, QVariantMap {{"ProfileID", 5}}};
    struct Row
    {
        int productId;
        QVariantMap information;
        QVariantMap deviceSettings;
        QVariant expected; // the profile asked for, or nothing
    };
    const Row rows[] = {
        // The stored active profile differs from the device's.
        {3121, {{"Profiles", profiles}, {"DeviceSettings", QVariantMap {{"ActiveProfile", 5}}}},
         {{"DeviceSettings", QVariantMap {{"ActiveProfile", 2}}}}, 5},
        // No stored active profile: the first profile.
        {2565, {{"Profiles", profiles}, {"DeviceSettings", QVariantMap {}}}, {}, 2},
        // Equal as text: nothing.
        {3329, {{"Profiles", profiles}, {"DeviceSettings", QVariantMap {{"ActiveProfile", "5"}}}},
         {{"DeviceSettings", QVariantMap {{"ActiveProfile", 5}}}}, {}},
        // Incomplete information: nothing.
        {2832, {{"Profiles", profiles}}, {}, {}},
        {37, {}, {}, {}},
    };
    for (const Row &row : rows) {
        QvRecordingDeviceManager *manager = m_managers.value(row.productId);
        ASSERT_NE(manager, nullptr) << row.productId;
        manager->_productInformation = row.information;
        manager->recordingDevice()._settings = row.deviceSettings;
    }
    ASSERT_TRUE(center.post("PELLUX_ERROR_NOTIFICATION", {}, {{"Anything", 1}}));
    ASSERT_TRUE(porttest::spinUntil([&] { return m_dispatched.size() >= 2; }));
    // Let anything further arrive: a request sent last to the own port.
    QvIPCMsgPort::sendToPortNamed(QLatin1String(EnginePortNames::kEngine),
                                  QvCoreUtility::convertDictionaryToData(QVariantMap {{"Marker", true}}), 1);
    ASSERT_TRUE(porttest::spinUntil([&] { return m_dispatched.last().second.contains("Marker"); }));

    QHash<int, QVariantMap> asked;
    for (const auto &[id, request] : m_dispatched) {
        if (id == 10)
            asked.insert(request.value("ProductID").toInt(), request);
    }
    for (const Row &row : rows) {
        SCOPED_TRACE(row.productId);
        if (!row.expected.isValid()) {
            EXPECT_FALSE(asked.contains(row.productId));
            continue;
        }
        EXPECT_EQ(asked.value(row.productId),
                  (QVariantMap {{"ProductID", row.productId}, {"ProfileID", row.expected},
                                {"ResponseMsgPortName", ""}, {"SelfInitiated", true}}));
    }
    EXPECT_TRUE(m_journal->linesFor(3121).contains("manageProfiles(8)"));
}

TEST(QvTerminationSignalsTest, SigtermAndSigintBecomeOneSignalEach)
{
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    {
        QvTerminationSignals termination;
        ASSERT_TRUE(termination.isInstalled());
        QList<int> received;
        QObject::connect(&termination, &QvTerminationSignals::terminationRequested,
                         [&](int signalNumber) { received.append(signalNumber); });
        ::raise(SIGTERM);
        ::raise(SIGINT);
        ASSERT_TRUE(porttest::spinUntil([&] { return received.size() >= 2; }, 5s));
        EXPECT_EQ(received, (QList<int> {SIGTERM, SIGINT}));
        QvTerminationSignals second;
        EXPECT_FALSE(second.isInstalled());
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

} // namespace
