// The store intake, the item builders and the offline replay of the store
// bridge, over the store plug-in of this build in a temporary root on a
// private session bus, with a second process (SyncStorePeer) that saves and
// removes items as the engine does.
#include "apps/updater/CloudSync/QvDataSyncQueue.h"
#include "apps/updater/CloudSync/QvOfflineDataService.h"
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvCoreMetaDataDelegate.h"
#include "apps/updater/tests/CloudSyncTestSupport.h"

#include "platform/foundation/DistributedNotificationCenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace QvCloudSyncIntakeTests {
namespace {

using namespace qv::updater;
using namespace std::chrono_literals;

using qv::updater::testing::PeerProcess;
using qv::updater::testing::spinFor;
using qv::updater::testing::spinUntil;

struct Routed
{
    QVariantMap item;
    QVariantMap settings;
    int changeType;
};

class RecordingDelegate : public QvCoreMetaDataDelegate
{
public:
    qint32 dataChangesFromCoreData(const QVariantMap &item, const QVariantMap &settings, const QVariantList &,
                                   int changeType) override
    {
        routed.append({item, settings, changeType});
        return 0;
    }
    void menuItemChangesFromCoreData(const QVariantMap &change, int type) override
    {
        std::lock_guard guard(lock);
        menu.append({change, {}, type});
    }
    bool isConnected() override { return connected; }
    void doneOnProcessingOffline(bool) override { ++offlineDone; }
    void runQueryDevices() override { ++queries; }
    void doneOnProcessingSyncData(bool) override { ++syncDone; }
    double deltaTimestamp() override { return 0; }

    QStringList names(int changeType) const
    {
        QStringList out;
        for (const Routed &r : routed)
            if (r.changeType == changeType)
                out << r.item.value("Name", r.item.value("UUID")).toString();
        return out;
    }

    std::atomic<bool> connected {true};
    QList<Routed> routed; // main thread
    std::mutex lock;
    QList<Routed> menu; // intake thread
    int offlineDone = 0;
    int queries = 0;
    int syncDone = 0;
};

// The shared bus and store, and the updater's defaults in a temporary root.
class StoreRoot : public qv::updater::testing::CloudSyncBusAndStore
{
public:
    void SetUp() override
    {
        CloudSyncBusAndStore::SetUp();
        ASSERT_TRUE(m_preferences.isValid());
        qputenv("QV_PREFERENCES_DIR", m_preferences.path().toUtf8());
    }

private:
    QTemporaryDir m_preferences;
};

const auto *const kStoreRoot = ::testing::AddGlobalTestEnvironment(new StoreRoot);

class QvCloudSyncIntake : public ::testing::Test
{
protected:
    void SetUp() override
    {
        user = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        bridge = QvCoreDataController::initWithDelegate(&delegate);
        ASSERT_TRUE(bridge && bridge->hasStorage());
        ASSERT_EQ(bridge->directSwitchToUser(user), 0);
        offline.initialize();
        offline.clearOfflineDataForUser(user);
        bridge->setSyncServices(&queue, &offline);
        queue.setTimerExpiration(0.3);

        ASSERT_TRUE(peer.start(QStringLiteral(QV_SYNC_STORE_PEER_PATH)));
        ASSERT_EQ(ask("user " + user), 0);
        ASSERT_EQ(ask("device Mouse"), 0);
        bridge->set_isOnline(true);
    }

    void TearDown() override
    {
        peer.stop();
        bridge.reset();
    }

    int ask(const QString &command) { return peer.ask(command); }

    // Spins until the wait has ended and the queue is empty again.
    bool settle()
    {
        return spinUntil([&] { return !queue.userHasSyncData(user) && bridge->getOperationQueueCount() == 0; })
            && (spinFor(500ms), true);
    }

    RecordingDelegate delegate;
    QvDataSyncQueue queue;
    QvOfflineDataService offline;
    std::unique_ptr<QvCoreDataController> bridge;
    PeerProcess peer;
    QString user;
};

TEST_F(QvCloudSyncIntake, FiveSavesOfOneMacroGiveOnePostAfterTheWait)
{
    QElapsedTimer sinceLastSave;
    for (int save = 0; save < 5; ++save) {
        ASSERT_EQ(ask(QStringLiteral("macro M1 Fire%1").arg(save)), 0);
        sinceLastSave.start();
    }
    ASSERT_TRUE(spinUntil([&] { return !delegate.routed.isEmpty(); }));
    EXPECT_GE(sinceLastSave.elapsed(), 300);
    ASSERT_TRUE(settle());
    ASSERT_EQ(delegate.routed.size(), 1);
    const Routed &post = delegate.routed.first();
    EXPECT_EQ(post.changeType, 0);
    EXPECT_EQ(post.item.value("Name"), "M1.xml");
    EXPECT_EQ(post.item.value("Path"), "Macros");
    EXPECT_EQ(post.item.value("Product"), "Macros");
    EXPECT_EQ(post.item.value("ProductName"), "Pellux");
    // The store's state at the end of the wait: the last save.
    EXPECT_TRUE(QByteArray::fromBase64(post.item.value("Contents").toByteArray()).contains("Fire4"));
    EXPECT_GE(delegate.syncDone, 1);
}

TEST_F(QvCloudSyncIntake, ARemovalFollowedByASaveWithinTheWaitPostsOnlyTheSave)
{
    ASSERT_EQ(ask("profile Mouse P1 Work"), 0);
    ASSERT_TRUE(settle());
    delegate.routed.clear();

    ASSERT_EQ(ask("unprofile Mouse P1"), 0);
    ASSERT_EQ(ask("profile Mouse P1 Work2"), 0);
    ASSERT_TRUE(spinUntil([&] { return !delegate.routed.isEmpty(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(delegate.names(1), QStringList {"P1.xml"});
    EXPECT_TRUE(delegate.names(3).isEmpty());
    EXPECT_EQ(delegate.routed.first().item.value("Path"), "Devices\\Mouse\\Profiles");
    EXPECT_TRUE(delegate.routed.first().settings.contains("P1.xml"));

    // A save then a removal: only the removal.
    delegate.routed.clear();
    ASSERT_EQ(ask("macro M2 Jump"), 0);
    ASSERT_EQ(ask("unmacro M2"), 0);
    ASSERT_TRUE(spinUntil([&] { return !delegate.routed.isEmpty(); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(delegate.names(0).isEmpty());
    EXPECT_EQ(delegate.names(3), QStringList {"M2.xml"});

    // The status menu heard of each profile change at once.
    std::lock_guard guard(delegate.lock);
    QList<int> menuTypes;
    for (const Routed &notice : delegate.menu)
        menuTypes << notice.changeType;
    EXPECT_TRUE(menuTypes.contains(1));
    EXPECT_TRUE(menuTypes.contains(3));
}

TEST_F(QvCloudSyncIntake, LayerListsOfTwoProfilesWithinOneWaitAreBothPosted)
{
    ASSERT_EQ(ask("profile Mouse P1 One"), 0);
    ASSERT_EQ(ask("profile Mouse P2 Two"), 0);
    ASSERT_TRUE(settle());
    delegate.routed.clear();

    ASSERT_EQ(ask("layers Mouse P1 A,B,Z"), 0);
    ASSERT_EQ(ask("unlayer Mouse P1 Z"), 0); // listed, but gone by the end of the wait
    ASSERT_EQ(ask("layers Mouse P2 C"), 0);
    ASSERT_TRUE(spinUntil([&] { return delegate.names(23).size() >= 3; }));
    ASSERT_TRUE(settle());
    QStringList layers = delegate.names(23);
    layers.sort();
    EXPECT_EQ(layers, (QStringList {"A.xml", "B.xml", "C.xml"}));
    for (const Routed &post : std::as_const(delegate.routed)) {
        if (post.item.value("Name") == "C.xml")
            EXPECT_EQ(post.item.value("Path"), "Devices\\Mouse\\Profiles\\P2\\RGBLayers");
    }
}

TEST_F(QvCloudSyncIntake, ACalibrationIsPostedUnderItsDevicesKey)
{
    ASSERT_EQ(ask("calibration Mouse 7"), 0);
    ASSERT_TRUE(spinUntil([&] { return queue.userHasSyncData(user); }));
    EXPECT_TRUE(queue.syncData().value(user).toMap().value(QvDataSyncQueue::kAdded).toMap().contains(
        "Mouse_CustomCalibration.xml"));
    ASSERT_TRUE(spinUntil([&] { return !delegate.names(13).isEmpty(); }));
    EXPECT_EQ(delegate.names(13), QStringList {"CustomCalibration.xml"});
    EXPECT_EQ(delegate.routed.first().item.value("Path"), "Devices\\Mouse\\Calibration");
}

TEST_F(QvCloudSyncIntake, OwnChangesAndChangesBeforeTheIntakeOpensAreNotQueued)
{
    ASSERT_EQ(bridge->pushToCoreData({{"Name", "M5.xml"}, {"Path", "Macros"}, {"Product", "Macros"},
                                      {"Data", QVariantMap {{"UUID", "M5"}, {"MacroName", "Own"}}}},
                                     0),
              0);
    bridge->set_isOnline(false);
    ASSERT_EQ(ask("macro M6 Early"), 0);
    spinFor(500ms);
    EXPECT_FALSE(queue.userHasSyncData(user));
    EXPECT_TRUE(delegate.routed.isEmpty());
}

TEST_F(QvCloudSyncIntake, WhileNotConnectedTheRecordsWaitForALaterExpiry)
{
    delegate.connected = false;
    ASSERT_EQ(ask("macro M7 Later"), 0);
    ASSERT_TRUE(spinUntil([&] { return queue.userHasSyncData(user); }));
    spinFor(800ms); // past the wait
    EXPECT_TRUE(delegate.routed.isEmpty());
    EXPECT_TRUE(queue.userHasSyncData(user));
    delegate.connected = true;
    bridge->runSyncDataConsumerThread(); // as at the end of a sign-in
    ASSERT_TRUE(spinUntil([&] { return !delegate.routed.isEmpty(); }));
    EXPECT_EQ(delegate.names(0), QStringList {"M7.xml"});
}

TEST_F(QvCloudSyncIntake, InOfflineModeTheBuildersMakeReplayRecords)
{
    offline.setOfflineMode(true);
    ASSERT_EQ(ask("macro M8 Away"), 0);
    ASSERT_EQ(ask("profile Mouse P3 Away"), 0);
    ASSERT_EQ(ask("calibration Mouse 3"), 0);
    ASSERT_TRUE(spinUntil([&] { return delegate.routed.size() >= 3; }));
    ASSERT_TRUE(settle());
    QMap<int, QVariantMap> byType;
    for (const Routed &post : std::as_const(delegate.routed))
        byType.insert(post.changeType, post.item);
    EXPECT_EQ(byType.value(0), (QVariantMap {{"UUID", "M8"}, {"Offline post type", 3}}));
    EXPECT_EQ(byType.value(1),
              (QVariantMap {{"UUID", "P3"}, {"DeviceName", "Mouse"}, {"Offline post type", 9}, {"Version", ""}}));
    EXPECT_EQ(byType.value(13), (QVariantMap {{"DeviceName", "Mouse"}, {"Name", "CustomCalibration.xml"},
                                              {"Offline post type", 17}}));
    offline.setOfflineMode(false);
}

TEST_F(QvCloudSyncIntake, TheReplayPostsEachKeptItemInItsStoreStateAdditionsFirst)
{
    ASSERT_EQ(ask("macro M1 Now"), 0);
    ASSERT_EQ(ask("profile Mouse P1 Now"), 0);
    ASSERT_TRUE(settle());
    delegate.routed.clear();
    bridge->set_needToQueryServer(true);

    offline.addToDeletedOfflineData({{"UUID", "M2"}, {"Offline post type", 4}}, user);
    offline.addToOfflineData({{"UUID", "M1"}, {"Offline post type", 3}}, user);
    offline.addToOfflineData({{"UUID", "GONE"}, {"Offline post type", 3}}, user); // removed from the store since
    offline.addToOfflineData({{"UUID", "P1"}, {"DeviceName", "Mouse"}, {"Offline post type", 9}}, user);
    offline.addToOfflineData({{"DeviceName", "Mouse"}, {"Name", "CustomCalibration.xml"}, {"Offline post type", 17}},
                             user);
    offline.addToOfflineData({{"UUID", "X"}}, user); // no type: dropped without a post
    ASSERT_EQ(ask("calibration Mouse 9"), 0);
    ASSERT_TRUE(settle());
    delegate.routed.clear();

    bridge->runOfflineDataConsumerThread(user);
    bridge->runOfflineDataConsumerThread(user); // waits for the first, then finds nothing
    bridge->waitForOfflineReplays();
    QList<int> types;
    for (const Routed &post : std::as_const(delegate.routed))
        types << post.changeType;
    ASSERT_EQ(types.size(), 4) << delegate.routed.size();
    EXPECT_EQ(types.last(), 3); // the deletion last
    EXPECT_EQ(delegate.routed.last().item.value("Name"), "M2.xml");
    EXPECT_TRUE(QByteArray::fromBase64(delegate.routed.first().item.value("Contents").toByteArray()).size() > 0);
    EXPECT_FALSE(offline.userHasOfflineData(user));
    EXPECT_EQ(delegate.offlineDone, 2);
    EXPECT_EQ(delegate.queries, 1);
    EXPECT_FALSE(bridge->_needToQueryServer());

    // Before the intake opens: nothing is posted, so nothing is taken.
    offline.addToOfflineData({{"UUID", "M1"}, {"Offline post type", 3}}, user);
    bridge->set_isOnline(false);
    bridge->runOfflineDataConsumerThread(user);
    bridge->waitForOfflineReplays();
    EXPECT_TRUE(offline.userHasOfflineData(user));
    EXPECT_EQ(delegate.routed.size(), 4);
    bridge->set_isOnline(true);

    // Not connected: nothing happens and nothing is taken.
    offline.addToOfflineData({{"UUID", "M1"}, {"Offline post type", 3}}, user);
    delegate.connected = false;
    bridge->runOfflineDataConsumerThread(user);
    bridge->waitForOfflineReplays();
    EXPECT_TRUE(offline.userHasOfflineData(user));
    EXPECT_EQ(delegate.offlineDone, 3);
}

} // namespace
} // namespace QvCloudSyncIntakeTests
