// The cloud sync end to end: the main controller with the real cloud client
// against the test cloud service, the store plug-in in a temporary root with
// a second process (SyncStorePeer) saving and removing items, the updater's
// user defaults under a temporary preferences root, and a listener on the
// updater channel ("PELLUX_LISTEN_MESSAGES_FROMUPDATER") on a private bus.
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/tests/CloudSyncRig.h"

#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>

namespace QvCloudSyncEndToEndTests {
namespace {

using namespace qv::updater;
using namespace std::chrono_literals;

using qv::updater::testing::PeerProcess;
using qv::updater::testing::spinFor;
using qv::updater::testing::spinUntil;

class QvCloudSyncEndToEnd : public qv::updater::testing::CloudSyncRig
{
protected:
    void start(const QByteArray &answers = "{}")
    {
        startRig(answers, {});
        if (HasFatalFailure())
            return;
        listener = qv::DistributedNotificationCenter::defaultCenter().addObserver(
            QLatin1String(constants::kFromUpdater), [this](const qv::Notification &note) {
                if (note.userInfo.value(QLatin1String(constants::kOperationKey)).toInt() == 2)
                    statuses << note.userInfo.value(QStringLiteral("PELLUX_SYNC_STATUS")).toInt();
            });
        ASSERT_TRUE(peer.start(QStringLiteral(QV_SYNC_STORE_PEER_PATH)));
    }

    void TearDown() override
    {
        peer.stop();
        CloudSyncRig::TearDown();
        qv::DistributedNotificationCenter::defaultCenter().removeObserver(listener);
    }

    void signIn()
    {
        signInAccount();
        ASSERT_EQ(ask("user " + kUser), 0);
        (void)ask("device Mouse");
        settle();
    }

    int ask(const QString &command) { return peer.ask(command); }

    PeerProcess peer;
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
    qv::UserDefaults defaults{QLatin1String(constants::kDefaultsDomain)};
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
    // The additions are sent before the deletion, but the client sends over
    // parallel connections, so the server's log may hold them in any order.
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
} // namespace QvCloudSyncEndToEndTests
