// The cloud sync end to end: the main controller with the real cloud client
// against the test cloud service, the store plug-in in a temporary root with
// a second process (SyncStorePeer) saving and removing items, the updater's
// user defaults under a temporary preferences root, and a listener on the
// updater channel ("PELLUX_LISTEN_MESSAGES_FROMUPDATER") on a private bus.
#include "apps/updater/CloudSync/QvDataSyncQueue.h"
#include "apps/updater/CloudSync/QvOfflineDataService.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvDistributedNotificationHandler.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/tests/CloudSyncTestSupport.h"
#include "apps/updater/tests/UpdaterFixtures.h"

#include "Common/QvSystemInfoUtility.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudSettings.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/network/FakeNetworkReachability.h"
#include "testing/cloud-server/CloudServerProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace qv::updater;
using namespace std::chrono_literals;

const QString kUser = QStringLiteral("ann@example.com");
const QString kPassword = QStringLiteral("s3cret");

using qv::updater::testing::spinFor;
using qv::updater::testing::spinUntil;

const auto *const kBusAndStore =
    ::testing::AddGlobalTestEnvironment(new qv::updater::testing::CloudSyncBusAndStore);

struct Request
{
    QString path;
    QString body;
};

class QvCloudSyncEndToEnd : public ::testing::Test
{
protected:
    void start(const QByteArray &answers = "{}")
    {
        ASSERT_TRUE(preferences.isValid());
        qputenv("QV_PREFERENCES_DIR", preferences.path().toUtf8());
        const QByteArray seed = R"({"accounts": [{"ID": "ann@example.com", "Password": "s3cret"}], "answers": )"
                              + answers + "}";
        ASSERT_EQ(server.start(seed), std::nullopt);
        qv::UserDefaults settings {QString::fromLatin1(qv::sdk::QvCloudSettings::kDomain)};
        ASSERT_TRUE(settings.setValue(QLatin1String(qv::sdk::QvCloudSettings::kCloudAPIHost),
                                      QStringLiteral("127.0.0.1:%1").arg(server.port())));
        ASSERT_TRUE(settings.setValue(QLatin1String(qv::sdk::QvCloudSettings::kCloudTrustedCAFile), server.caPath()));

        auto &bus = qv::DistributedNotificationCenter::defaultCenter();
        listener = bus.addObserver(QLatin1String(constants::kFromUpdater), [this](const qv::Notification &note) {
            if (note.userInfo.value(QLatin1String(constants::kOperationKey)).toInt() == 2)
                statuses << note.userInfo.value(QStringLiteral("PELLUX_SYNC_STATUS")).toInt();
        });

        QvUpdaterMainController::Services parts;
        parts.makeCloudClient = [] { return QvUpdaterCloudClient::storageClient(); };
        parts.coreData = QvCoreDataController::initWithDelegate(nullptr);
        ASSERT_TRUE(parts.coreData && parts.coreData->hasStorage());
        bridge = parts.coreData.get();
        parts.dataSync = std::make_unique<QvDataSyncMainController>();
        auto offlineData = std::make_unique<QvOfflineDataService>();
        offline = offlineData.get();
        parts.offline = std::move(offlineData);
        auto syncQueue = std::make_unique<QvDataSyncQueue>();
        queue = syncQueue.get();
        parts.syncData = std::move(syncQueue);
        parts.reachability = std::make_unique<qv::FakeNetworkReachability>(1);
        parts.keychain = std::make_unique<qv::QvKeychainServices>(
            QStringLiteral("QV_TEST_CLOUDSYNC_%1").arg(QCoreApplication::applicationPid()), std::chrono::seconds(5));
        parts.makeSystemInfo = [] { return std::make_unique<QvSystemInfoUtility>([] { return QString(); }); };
        parts.makeNotificationHandler = [name = bus.uniqueName()](QvUpdaterMainController &owner)
            -> std::unique_ptr<QvUpdaterNotificationHandler> {
            return std::make_unique<QvDistributedNotificationHandler>(&owner, name);
        };
        parts.deviceManager = &devices;
        parts.deviceInfo = &tables;
        controller = std::make_unique<QvUpdaterMainController>(nullptr, std::move(parts));
        queue->setTimerExpiration(0.5);

        peer.setProgram(QStringLiteral(QV_SYNC_STORE_PEER_PATH));
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer.start();
        ASSERT_TRUE(spinUntil([&] { return peer.canReadLine(); }));
        ASSERT_EQ(peer.readLine().trimmed(), "ready");
    }

    void TearDown() override
    {
        if (peer.state() != QProcess::NotRunning) {
            peer.write("quit\n");
            peer.waitForFinished(10000);
        }
        if (bridge)
            bridge->waitForOfflineReplays();
        controller.reset();
        qv::DistributedNotificationCenter::defaultCenter().removeObserver(listener);
        qunsetenv("QV_PREFERENCES_DIR");
    }

    void signIn()
    {
        controller->managePelluxServices({QVariantMap {{QStringLiteral("ID"), kUser}, {QStringLiteral("Password"), kPassword}}, 1});
        ASSERT_TRUE(spinUntil([&] { return controller->_isLogin && !controller->_loginToken.isEmpty() && bridge->_isOnline(); }));
        ASSERT_EQ(ask("user " + kUser), 0);
        (void)ask("device Mouse");
        settle();
    }

    int ask(const QString &command)
    {
        peer.write(command.toUtf8() + '\n');
        QByteArray line;
        EXPECT_TRUE(spinUntil([&] {
            if (!peer.canReadLine())
                return false;
            line = peer.readLine().trimmed();
            return true;
        })) << command.toStdString();
        return line.startsWith("done ") ? line.mid(5).toInt() : -100;
    }

    // Until the queue is worked off and every request has had its reply.
    void settle()
    {
        spinFor(200ms);
        EXPECT_TRUE(spinUntil([&] {
            return !queue->userHasSyncData(kUser) && bridge->getOperationQueueCount() == 0 && controller->_callSync == 0;
        }));
        spinFor(900ms); // one more wait: nothing further may follow
    }

    // The settings requests (puts and deletes) since the given count of log entries.
    QList<Request> settingRequests(qsizetype from = 0) const
    {
        QList<Request> out;
        const QList<QJsonObject> log = server.logEntries();
        for (qsizetype n = from; n < log.size(); ++n) {
            const QString path = log.at(n).value(QStringLiteral("path")).toString();
            const QString body = log.at(n).value(QStringLiteral("body")).toString();
            if ((path == u"/1/setting/put" || path == u"/1/setting/delete") && !body.contains(u"SysDevInfo"))
                out.append({path, body});
        }
        return out;
    }
    static QStringList named(const QList<Request> &requests, const QString &path)
    {
        QStringList names;
        for (const Request &request : requests) {
            if (request.path != path)
                continue;
            const qsizetype at = request.body.indexOf(QStringLiteral("<Name>"));
            names << request.body.mid(at + 6, request.body.indexOf(QStringLiteral("</Name>"), at) - at - 6);
        }
        return names;
    }
    qsizetype logSize() const { return server.logEntries().size(); }

    QTemporaryDir preferences;
    qv::cloudserver::CloudServerProcess server;
    QvDeviceInfo tables {qv::updater::testing::fixtureFolder()};
    QvDeviceManager devices {tables};
    std::unique_ptr<QvUpdaterMainController> controller;
    QvCoreDataController *bridge = nullptr;
    QvDataSyncQueue *queue = nullptr;
    QvOfflineDataService *offline = nullptr;
    QProcess peer;
    qv::ObserverId listener = 0;
    QList<int> statuses;
};

TEST_F(QvCloudSyncEndToEnd, SavesReachTheCloudOnceAfterTheWaitAndNothingIsLost)
{
    start();
    signIn();

    // Five saves of one macro within two seconds: one upload, a wait after the last.
    qsizetype mark = logSize();
    QElapsedTimer sinceLastSave;
    for (int save = 0; save < 5; ++save) {
        ASSERT_EQ(ask(QStringLiteral("macro M1 Fire%1").arg(save)), 0);
        sinceLastSave.start();
        spinFor(100ms);
    }
    ASSERT_TRUE(spinUntil([&] { return !settingRequests(mark).isEmpty(); }));
    EXPECT_GE(sinceLastSave.elapsed(), 450);
    settle();
    QList<Request> sent = settingRequests(mark);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(named(sent, "/1/setting/put"), QStringList {"M1.xml"});
    EXPECT_TRUE(sent.first().body.contains("<Path>Macros</Path>"));
    EXPECT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last(), 0); // idle once the reply came

    // A profile removed and saved again within the wait stays in the cloud.
    ASSERT_EQ(ask("profile Mouse P1 Work"), 0);
    settle();
    mark = logSize();
    ASSERT_EQ(ask("unprofile Mouse P1"), 0);
    ASSERT_EQ(ask("profile Mouse P1 Work2"), 0);
    ASSERT_TRUE(spinUntil([&] { return !settingRequests(mark).isEmpty(); }));
    settle();
    sent = settingRequests(mark);
    EXPECT_EQ(named(sent, "/1/setting/put"), QStringList {"P1.xml"});
    EXPECT_TRUE(named(sent, "/1/setting/delete").isEmpty());
    // Its settings-list entry was written with the upload.
    bool listed = false;
    for (const QVariant &entry : bridge->settingListForDevice("Mouse"))
        listed |= entry.toMap().value("Name") == "P1.xml";
    EXPECT_TRUE(listed);

    // The layer lists of two profiles saved within one wait.
    ASSERT_EQ(ask("profile Mouse P2 Play"), 0);
    settle();
    mark = logSize();
    ASSERT_EQ(ask("layers Mouse P1 A,B"), 0);
    ASSERT_EQ(ask("layers Mouse P2 C"), 0);
    ASSERT_TRUE(spinUntil([&] { return named(settingRequests(mark), "/1/setting/put").size() >= 3; }));
    settle();
    QStringList layers = named(settingRequests(mark), "/1/setting/put");
    layers.sort();
    EXPECT_EQ(layers, (QStringList {"A.xml", "B.xml", "C.xml"}));
}

TEST_F(QvCloudSyncEndToEnd, OfflineChangesAreKeptWithoutSecretsAndReplayedOnceAtTheNextSignIn)
{
    start();
    signIn();
    ASSERT_EQ(ask("macro M1 Old"), 0);
    ASSERT_EQ(ask("macro M9 Doomed"), 0);
    settle();

    // The configurator switches offline mode on in the shared defaults.
    qv::UserDefaults defaults(QLatin1String(constants::kDefaultsDomain));
    ASSERT_TRUE(defaults.setValue(QStringLiteral("shouldGoOffline"), true));
    const qsizetype mark = logSize();
    ASSERT_EQ(ask("profile Mouse P3 Away"), 0);
    ASSERT_EQ(ask("profile Mouse P3 Away2"), 0);
    ASSERT_EQ(ask("profile Mouse P3 Away3"), 0);
    ASSERT_EQ(ask("macro M1 New"), 0);
    ASSERT_EQ(ask("unmacro M9"), 0);
    ASSERT_EQ(ask("calibration Mouse 4"), 0);
    settle();
    EXPECT_TRUE(settingRequests(mark).isEmpty());
    const QVariantMap entry = defaults.dictionaryValue(QStringLiteral("OFFLINE_DATA")).value(kUser).toMap();
    QStringList kept = entry.value(QStringLiteral("OFFLINE DATA ADDED")).toMap().keys();
    kept.sort();
    EXPECT_EQ(kept, (QStringList {"M1", "Mouse_CustomCalibration.xml", "P3"}));
    EXPECT_EQ(entry.value(QStringLiteral("OFFLINE DATA DELETED")).toMap().keys(), QStringList {"M9"});
    QFile file(defaults.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_FALSE(written.contains(controller->_loginToken.toUtf8()));
    EXPECT_FALSE(written.contains("<key>Token</key>"));
    EXPECT_FALSE(written.contains("<key>ID</key>"));

    // The next online sign-in; the replay runs as the timestamp rule starts
    // it when the cloud holds nothing newer.
    ASSERT_TRUE(defaults.setValue(QStringLiteral("shouldGoOffline"), false));
    signIn();
    bridge->runOfflineDataConsumerThread(kUser);
    bridge->waitForOfflineReplays();
    ASSERT_TRUE(spinUntil([&] { return settingRequests(mark).size() >= 4; }));
    settle();
    const QList<Request> sent = settingRequests(mark);
    QStringList puts = named(sent, "/1/setting/put");
    puts.sort();
    EXPECT_EQ(puts, (QStringList {"CustomCalibration.xml", "M1.xml", "P3.xml"}));
    EXPECT_EQ(named(sent, "/1/setting/delete"), QStringList {"M9.xml"});
    EXPECT_EQ(sent.last().path, "/1/setting/delete"); // additions first
    // The store's state at the replay.
    for (const Request &request : sent) {
        if (!request.body.contains("<Name>M1.xml</Name>"))
            continue;
        const qsizetype at = request.body.indexOf("<Data>") + 6;
        const QByteArray data = request.body.mid(at, request.body.indexOf("</Data>", at) - at).trimmed().toLatin1();
        EXPECT_TRUE(QByteArray::fromBase64(data).contains("New")) << request.body.toStdString();
    }
    EXPECT_FALSE(offline->userHasOfflineData(kUser));
}

TEST_F(QvCloudSyncEndToEnd, ARefusedUploadIsKeptWithItsEntryAsItWasAndPostedByTheNextReplay)
{
    start(R"({"/1/setting/put": {"Errno": "2", "Message": "Refused", "ErrorCode": "4001"}})");
    signIn();
    const qsizetype mark = logSize();
    ASSERT_EQ(ask("profile Mouse P5 Refused"), 0);
    ASSERT_TRUE(spinUntil([&] { return !settingRequests(mark).isEmpty(); }));
    settle();
    ASSERT_TRUE(spinUntil([&] { return offline->userHasOfflineData(kUser); }));
    EXPECT_TRUE(offline->offlineEntryForUser(kUser).value("OFFLINE DATA ADDED").toMap().contains("P5"));
    for (const QVariant &listed : bridge->settingListForDevice("Mouse"))
        EXPECT_NE(listed.toMap().value("Name"), "P5.xml") << "the entry of a refused upload stays unwritten";

    const qsizetype before = settingRequests(mark).size();
    bridge->runOfflineDataConsumerThread(kUser);
    bridge->waitForOfflineReplays();
    ASSERT_TRUE(spinUntil([&] { return settingRequests(mark).size() > before; }));
    EXPECT_EQ(named(settingRequests(mark), "/1/setting/put"), (QStringList {"P5.xml", "P5.xml"}));
}

} // namespace
