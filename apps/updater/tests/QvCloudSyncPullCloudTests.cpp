// The pull side against the test cloud service: the main controller with its
// pull controller and the real cloud client, the store plug-in in a temporary
// root, a second process (SyncStorePeer) saving local changes and a third
// (StoragePeer) printing every store change it hears, on a private bus. The
// cloud's items are put there over HTTPS as the signed-in account's.
#include "apps/updater/CloudSync/Pull/QvSettingsPullController.h"
#include "apps/updater/Documents/QvRGBLayerDocument.h"
#include "apps/updater/Documents/QvTierListDocument.h"
#include "apps/updater/tests/CloudSyncRig.h"

#include "platform/foundation/NotificationCenter.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <chrono>

namespace QvCloudSyncPullCloudTests {
namespace {

using namespace qv::updater;
using namespace std::chrono_literals;

const QString kMouse = QStringLiteral("Mouse");
constexpr int kMousePID = 5;
const QString kProfiles = QStringLiteral("Devices\\Mouse\\Profiles");
const QString kLights = QStringLiteral("Devices\\Mouse\\Profiles\\P1\\RGBLayers");
// Store change codes the listener hears.
constexpr int kProfileAdded = 9;
constexpr int kProfileUpdated = 11;
constexpr int kBatchBegins = 12;
constexpr int kBatchEnds = 13;
constexpr int kTierListSaved = 22;
constexpr int kLayerListSaved = 26;

using qv::updater::testing::PeerProcess;
using qv::updater::testing::spinFor;
using qv::updater::testing::spinUntil;

// The documents of the cloud's items, as Base64 text.
QString profileDocument(const QString &uuid, const QString &title, bool active)
{
    const QVariantMap profile {{"UUID", uuid}, {"ProfileName", title}, {"Active", active},
                               {"Device", QVariantMap {{"PID", kMousePID}, {"DeviceType", "Mouse"}}}};
    return QvCoreDataController::convertProfileDictToXML(profile).value_or(QString());
}

QString tierDocument(const QStringList &layers)
{
    QVariantList tiers;
    for (qsizetype level = 0; level < layers.size(); ++level)
        tiers << QVariantMap {{"level", level}, {"UUID", layers.at(level)}};
    return QString::fromLatin1(QvTierListDocument::createXMLDataForTierList({{"tiers", tiers}}).toBase64());
}

QString layerDocument(const QString &effect)
{
    const QVariantMap layer {{"effect", effect}, {"enabled", 1}, {"Version", 2.0},
                             {"LayerKeys", QVariantList {QVariantMap {{"row", 1}, {"column", 2}, {"id", 0}}}}};
    return QString::fromLatin1(QvRGBLayerDocument::createXMLDataForRGBLayer(layer).toBase64());
}

class QvCloudSyncPullCloud : public qv::updater::testing::CloudSyncRig
{
protected:
    void start(const QByteArray &answers = "{}")
    {
        startRig(answers, {.pulls = true, .migrationRules = {}});
        if (HasFatalFailure())
            return;
        menu = qv::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("Signals from Main Delegate"), [this](const qv::Notification &note) {
                if (note.userInfo.value(QStringLiteral("COP Command Key")).toInt() == 8)
                    menus << note.userInfo.value(QStringLiteral("Post Data Key")).toMap().value("Devices").toMap();
            });
        ASSERT_TRUE(writer.start(QStringLiteral(QV_SYNC_STORE_PEER_PATH)));
        ASSERT_TRUE(listener.start(QStringLiteral(QV_STORAGE_PEER_PATH)));
    }

    void TearDown() override
    {
        writer.stop();
        listener.stop();
        CloudSyncRig::TearDown();
        qv::NotificationCenter::defaultCenter().removeObserver(menu);
    }

    void signIn()
    {
        signInAccount();
        ASSERT_EQ(ask("user " + kUser), 0);
        (void)ask("device " + kMouse);
        settle();
    }

    int ask(const QString &command) { return writer.ask(command); }

    // The change codes the listener heard since the mark.
    QList<int> heard(qsizetype mark)
    {
        const QStringList &lines = listener.lines();
        QList<int> codes;
        for (qsizetype n = mark; n < lines.size(); ++n)
            if (lines.at(n).startsWith("change "))
                codes << lines.at(n).section(u' ', 1, 1).toInt();
        return codes;
    }
    qsizetype heardMark() { return listener.lines().size(); }

    // The store's profile titles of the mouse by UUID, and the UUID of the active one.
    QVariantMap storedTitles()
    {
        QVariantMap titles;
        for (const QVariant &profile : bridge->profilesForDevice(kMouse))
            titles.insert(profile.toMap().value("UUID").toString(), profile.toMap().value("ProfileName"));
        return titles;
    }
    QString storedActive()
    {
        for (const QVariant &profile : bridge->profilesForDevice(kMouse))
            if (profile.toMap().value("Active").toBool())
                return profile.toMap().value("UUID").toString();
        return {};
    }

    void connectMouse() { connectProduct(kMousePID, kMouse); }

    // The store holds P1 "Old" and Local "Mine", both uploaded; the cloud then
    // holds a newer P1 (active), a new P2, P1's tier list and two layers, and
    // no longer Local.
    void localAndCloudProfiles(qint64 cloudTime)
    {
        ASSERT_EQ(ask("profile Mouse P1 Old"), 0);
        ASSERT_EQ(ask("profile Mouse Local Mine"), 0);
        settle();
        ASSERT_EQ(sendSetting(QStringLiteral("/1/setting/delete"), "Local.xml", kProfiles), "0");
        putInCloud("P1.xml", kProfiles, profileDocument("P1", "Cloud one", true), cloudTime);
        putInCloud("P2.xml", kProfiles, profileDocument("P2", "Cloud two", false), cloudTime);
        putInCloud("T1.xml", kLights, tierDocument({"L1", "L2"}), cloudTime);
        putInCloud("L1.xml", kLights, layerDocument("WAVE"), cloudTime);
        putInCloud("L2.xml", kLights, layerDocument("STATIC"), cloudTime);
    }

    // Pulls the mouse's lists and waits until the batch has ended.
    void pullMouse()
    {
        const qsizetype mark = heardMark();
        (void)pull->pullProductProfileFromServer(kMouse);
        EXPECT_TRUE(spinUntil([&] { return heard(mark).contains(kBatchEnds); }));
        settle();
    }

    PeerProcess writer;
    PeerProcess listener;
    qv::ObserverId menu = 0;
    QList<QVariantMap> menus;
};

TEST_F(QvCloudSyncPullCloud, NewerCloudProfilesTiersAndLayersReachTheStoreInOneBatch)
{
    start();
    signIn();
    const qint64 cloudTime = QDateTime::currentSecsSinceEpoch() + 1000;
    localAndCloudProfiles(cloudTime);
    connectMouse();

    const qsizetype mark = heardMark();
    const qsizetype logMark = logSize();
    pullMouse();
    const QList<int> codes = heard(mark);
    ASSERT_FALSE(codes.isEmpty());
    EXPECT_EQ(codes.first(), kBatchBegins);
    EXPECT_EQ(codes.last(), kBatchEnds);
    EXPECT_EQ(codes.count(kBatchBegins), 1);
    EXPECT_EQ(codes.count(kBatchEnds), 1);
    EXPECT_EQ(codes.count(kProfileAdded), 1);   // P2
    EXPECT_EQ(codes.count(kProfileUpdated), 1); // P1
    EXPECT_EQ(codes.count(kTierListSaved), 1);
    EXPECT_EQ(codes.count(kLayerListSaved), 1); // one write of the profile's layers

    EXPECT_EQ(storedTitles(), (QVariantMap {{"P1", "Cloud one"}, {"P2", "Cloud two"}, {"Local", "Mine"}}));
    EXPECT_EQ(storedActive(), "P1");
    EXPECT_EQ(bridge->getRGBTierListsForProfile("P1", kMouse).size(), 1);
    QStringList layers;
    for (const QVariant &layer : bridge->getRGBLayersWithProfileUUID("P1", kMouse))
        layers << layer.toMap().value("uuid").toString();
    layers.sort();
    EXPECT_EQ(layers, (QStringList {"L1", "L2"}));
    EXPECT_EQ(bridge->getRGBLayerWithUUID("L1", "P1", kMouse).value("effect"), "WAVE");
    // The cloud's own items do not go back to it.
    EXPECT_TRUE(uploadedNames(logMark).isEmpty()) << uploadedNames(logMark).join(' ').toStdString();

    // The status item lists the mouse's profiles with the active one.
    ASSERT_FALSE(menus.isEmpty());
    const QVariantMap mouse = menus.last().value(QString::number(kMousePID)).toMap();
    EXPECT_EQ(mouse.value("Active"), "P1");
    EXPECT_EQ(mouse.value("P1"), "Cloud one");
    EXPECT_EQ(mouse.value("P2"), "Cloud two");
}

TEST_F(QvCloudSyncPullCloud, AReplyForAProductUnpluggedMeanwhileStoresNothingAndClosesItsBatch)
{
    start(R"({"/1/settingslist/get": {"delayMs": 1500}})");
    signIn();
    localAndCloudProfiles(QDateTime::currentSecsSinceEpoch() + 1000);
    connectMouse();

    const qsizetype mark = heardMark();
    (void)pull->pullProductProfileFromServer(kMouse);
    ASSERT_TRUE(spinUntil([&] { return heard(mark).contains(kBatchBegins); }));
    controller->informDeviceRemovalClient({{"Device Product ID", kMousePID}, {"Device String", kMouse}});
    EXPECT_FALSE(pull->isProductExistInConnected(kMouse));
    ASSERT_TRUE(spinUntil([&] { return heard(mark).contains(kBatchEnds); }));
    settle();
    EXPECT_EQ(heard(mark), (QList<int> {kBatchBegins, kBatchEnds}));
    EXPECT_EQ(storedTitles(), (QVariantMap {{"P1", "Old"}, {"Local", "Mine"}}));
    EXPECT_TRUE(bridge->getRGBTierListsForProfile("P1", kMouse).isEmpty());
    EXPECT_EQ(controller->_postedBatchUpdate, 0);
    EXPECT_FALSE(pull->isProductHasPending(kMouse));
}

TEST_F(QvCloudSyncPullCloud, AQueuedLocalChangeIsNotOverwrittenAndGoesOutAtTheExpiry)
{
    start();
    signIn();
    localAndCloudProfiles(QDateTime::currentSecsSinceEpoch() + 1000);
    connectMouse();

    // Saved here while the pull runs: it waits in the sync queue.
    queue->setTimerExpiration(8);
    ASSERT_EQ(ask("profile Mouse P1 Mine2"), 0);
    ASSERT_EQ(ask("layers Mouse P1 L1"), 0);
    ASSERT_TRUE(spinUntil([&] { return queue->userHasSyncData(kUser) && bridge->getOperationQueueCount() == 0; }));
    const qsizetype logMark = logSize();
    const qsizetype mark = heardMark();
    (void)pull->pullProductProfileFromServer(kMouse);
    ASSERT_TRUE(spinUntil([&] { return heard(mark).contains(kBatchEnds); }));
    EXPECT_TRUE(queue->userHasSyncData(kUser)) << "the pull ended after the wait";

    const QVariantMap titles = storedTitles();
    EXPECT_EQ(titles.value("P1"), "Mine2");
    EXPECT_EQ(titles.value("P2"), "Cloud two");
    const QVariantMap layer = bridge->getRGBLayerWithUUID("L1", "P1", kMouse);
    EXPECT_NE(layer.value("effect"), "WAVE") << "the queued layer list keeps its layer";

    // The queued changes reach the cloud once the wait is over.
    settle();
    EXPECT_TRUE(uploadedNames(logMark).contains("P1.xml")) << uploadedNames(logMark).join(' ').toStdString();
    EXPECT_TRUE(uploadedDocument(logMark, "P1.xml").contains("Mine2"));
}

// The status item's switch (operation 1000) finds the device by its store
// name for the product id, as the device arrival registered it.
TEST_F(QvCloudSyncPullCloud, AStatusMenuSwitchWritesBothProfilesAndPostsBoth)
{
    start();
    signIn();
    localAndCloudProfiles(QDateTime::currentSecsSinceEpoch() + 1000);
    connectMouse();
    pullMouse();
    ASSERT_EQ(storedActive(), "P1");

    const qsizetype mark = heardMark();
    const qsizetype logMark = logSize();
    menus.clear();
    controller->managePelluxServices(
        {QVariantMap {{"Device", kMouse}, {"DevicePID", kMousePID}, {"ProfileUUID", "P2"}, {"ProfileName", "Cloud two"}},
         1000});
    ASSERT_TRUE(spinUntil([&] { return heard(mark).count(kProfileUpdated) >= 2 && uploadedNames(logMark).size() >= 2; }));
    settle();
    EXPECT_EQ(heard(mark).count(kProfileUpdated), 2);
    EXPECT_EQ(storedActive(), "P2");
    QStringList posted = uploadedNames(logMark);
    posted.sort();
    EXPECT_EQ(posted, (QStringList {"P1.xml", "P2.xml"}));
    ASSERT_FALSE(menus.isEmpty());
    EXPECT_EQ(menus.last().value(QString::number(kMousePID)).toMap().value("Active"), "P2");
}

} // namespace
} // namespace QvCloudSyncPullCloudTests
