// The pull side over a recording updater core: settings-list requests and
// replies, the comparison with the store's entries, the timestamp extraction,
// the cloud-or-local rule, connected products and the status menu.
#include "apps/updater/CloudSync/Pull/QvSettingsPullController.h"
#include "apps/updater/CloudSync/Pull/QvTimestampRule.h"
#include "apps/updater/Documents/QvRGBLayerDocument.h"
#include "apps/updater/Documents/QvTierListDocument.h"
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace QvCloudSyncPullTests {
namespace {

using namespace qv::updater;

constexpr auto kMouse = "Mouse Pro";
constexpr int kMousePID = 2565;

struct Recorder : QvDataSyncMessageDelegate
{
    std::mutex lock;
    QList<QPair<QVariantMap, int>> posts;
    QList<QPair<QVariantMap, int>> stored;
    QStringList batches; // "+device" / "-device"
    int done = 0;
    int progressEnded = 0;
    int postResult = 0;
    QMap<QString, QVariantMap> settingLists;
    QStringList queued;
    QVariantList written;
    bool offline = false;

    int postDataToPellux(const QVariantMap &request, int postType) override
    {
        std::lock_guard guard(lock);
        posts.append({request, postType});
        return postResult;
    }
    int postDataToCoreData(const QVariantMap &item, int postType) override
    {
        stored.append({item, postType});
        return 0;
    }
    void callCDBatchUpdateStartForDevice(const QString &device) override { batches.append("+" + device); }
    void callCDBatchUpdateEndForDevice(const QString &device) override { batches.append("-" + device); }
    void callSyncingProgress(bool syncing, quint16) override { progressEnded += syncing ? 0 : 1; }
    QVariantMap coreDataSettingListForDevice(const QString &device) override { return settingLists.value(device); }
    int writeLatestTimeStampToPlist(const QString &, const QVariant &timestamp) override
    {
        written.append(timestamp);
        return 0;
    }
    void doneProcessingTimeStamps() override { ++done; }
    bool hasOffline() override { return offline; }
    bool isQueuedForSync(const QVariantMap &item) override
    {
        QString name = item.value("Name").toString();
        name.chop(4);
        return queued.contains(name) || queued.contains(item.value("DeviceName").toString() + "_" + item.value("Name").toString());
    }
    QString displayNameForPID(int pid) override { return pid == kMousePID ? "The Mouse" : QString(); }
    QMap<int, QString> storeNames;
    QMap<int, int> pairedIds;
    QString coreDataNameForPID(int pid) override { return storeNames.value(pid); }
    int pairedPIDForPID(int pid) override { return pairedIds.value(pid); }
    QString callProfileDictToXMLConverter(const QVariantMap &profile) override
    {
        return QvCoreDataController::convertProfileDictToXML(profile).value_or(QString());
    }

    int postsOfType(int type)
    {
        std::lock_guard guard(lock);
        int n = 0;
        for (const auto &post : posts)
            n += post.second == type ? 1 : 0;
        return n;
    }
    // Every opened batch closed again.
    bool batchesBalanced() const
    {
        QMap<QString, int> open;
        for (const QString &b : batches)
            open[b.mid(1)] += b.startsWith('+') ? 1 : -1;
        for (int n : open)
            if (n != 0)
                return false;
        return true;
    }
};

void drain(QvSettingsPullController &pull)
{
    pull.waitUntilPostsSent();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QString profileXml(const QString &uuid, const QString &title, bool active, const QString &type = "Mouse")
{
    const QVariantMap profile {{"UUID", uuid}, {"ProfileName", title}, {"Active", active},
                               {"Device", QVariantMap {{"PID", kMousePID}, {"DeviceType", type}}}};
    return QString::fromUtf8(
        QByteArray::fromBase64(QvCoreDataController::convertProfileDictToXML(profile).value_or(QString()).toLatin1()));
}

QVariantMap entry(const QString &name, const QString &path, qint64 save, const QString &data)
{
    return {{"Name", name}, {"Path", path}, {"SaveTimestamp", QString::number(save)}, {"OriginalSize", 0}, {"Data", data}};
}

QVariantMap profileEntry(const QString &uuid, qint64 save, bool active = false)
{
    return entry(uuid + ".xml", QString("Devices\\%1\\Profiles").arg(kMouse), save, profileXml(uuid, "P " + uuid, active));
}

QVariantMap reply(const QVariantList &entries, const QString &appId, const QString &product = kMouse)
{
    QVariantMap contents;
    for (const QVariant &e : entries)
        contents.insert(e.toMap().value("Name").toString(), e);
    QVariantMap r {{"Operation", 14}, {"Contents", contents}, {"ForProductName", product}};
    if (!appId.isEmpty())
        r.insert("ForAppID", appId);
    return r;
}

struct QvCloudSyncPull : ::testing::Test
{
    Recorder core;
    QvSettingsPullController pull {&core};

    void connectMouse()
    {
        pull.addProductToArray({{"Device Product ID", kMousePID}, {"Device String", kMouse},
                                {"Device Serial Number", "PM0000000000000"}});
    }
};

TEST(QvCloudSyncPullRule, DecidesByTheTimesAndTheOfflineData)
{
    using A = QvTimestampRule::Action;
    struct Case { double stored, cloud; bool offline; A action; };
    const Case cases[] = {
        {1500000000, 1500000000, true, A::Upload},   {1500000000, 1500000001, true, A::Ask},
        {1500000000, 1499999999, true, A::Ask},      {1500000000, 1500000001, false, A::Download},
        {1500000000, 1500000000, false, A::Nothing}, {1500000000, 1499999999, false, A::Nothing},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QvTimestampRule::decide(c.stored, c.cloud, c.offline), c.action) << c.cloud << " " << c.offline;
}

TEST_F(QvCloudSyncPull, ExtractionRunsTheRuleOnceAfterTheThirdCountedReply)
{
    connectMouse();
    pull.set_enableTimestampExtract(true);
    pull.pullProductProfileFromServer(kMouse); // profiles and calibration
    pull.runPullMacroDataFromServer();
    drain(pull);
    EXPECT_EQ(pull._timeStampQueried(), 3);
    EXPECT_EQ(core.postsOfType(2), 2);
    EXPECT_EQ(core.postsOfType(12), 1);

    pull.newSettingListData(reply({profileEntry("A", 1500000001)}, "1300"));
    // An add-on list arriving meanwhile was never counted.
    pull.newSettingListData(reply({entry("x", "Devices\\ProgramData\\x", 1700000000, "1")}, "1200", {}));
    pull.newSettingListData(reply({}, {})); // an empty calibration list
    EXPECT_EQ(core.done, 0);
    EXPECT_EQ(pull._timeStampQueried(), 1);
    pull.newSettingListData(reply({entry("M.xml", "Macros", 1500000002, "<x/>")}, "1301", {}));
    drain(pull);
    EXPECT_EQ(core.done, 1);
    EXPECT_FALSE(pull._enableTimestampExtract());
    EXPECT_EQ(pull.currentTimestamp(), 1700000000); // every list feeds the highest time
    EXPECT_TRUE(core.stored.isEmpty());
}

TEST_F(QvCloudSyncPull, ARequestThatCouldNotBeSentLeavesNothingOpen)
{
    connectMouse();
    core.postResult = 2;
    pull.set_enableTimestampExtract(true);
    pull.pullProductProfileFromServer(kMouse);
    pull.runPullMacroDataFromServer();
    drain(pull);
    EXPECT_EQ(pull._timeStampQueried(), 0);
    EXPECT_FALSE(pull._enableTimestampExtract());
    EXPECT_TRUE(core.batchesBalanced()) << core.batches.join(' ').toStdString();
    EXPECT_FALSE(pull.isProductHasPending(kMouse));
    EXPECT_EQ(core.done, 0);
    // The flags are down again: the next pull is sent.
    core.postResult = 0;
    pull.runPullMacroDataFromServer();
    pull.pullProductProfileFromServer(kMouse);
    drain(pull);
    EXPECT_EQ(core.postsOfType(2), 4);
}

TEST_F(QvCloudSyncPull, NewerCloudItemsAreStoredAndLocalOnesStay)
{
    connectMouse();
    const QString path = QString("Devices\\%1\\Profiles").arg(kMouse);
    core.settingLists[kMouse] = {
        {"Same.xml", QVariantMap {{"Name", "Same.xml"}, {"Path", path}, {"SaveTimestamp", "1500000000"}}},
        {"Older.xml", QVariantMap {{"Name", "Older.xml"}, {"Path", path}, {"SaveTimestamp", "1499999999"}}},
        {"Local.xml", QVariantMap {{"Name", "Local.xml"}, {"Path", path}, {"SaveTimestamp", "1400000000"}}},
    };
    pull.pullProductProfileFromServer(kMouse);
    drain(pull);
    pull.newSettingListData(reply({profileEntry("Same", 1500000000), profileEntry("Older", 1500000000),
                                   profileEntry("New", 1500000000)},
                                  "1300"));
    drain(pull);
    QStringList names;
    for (const auto &s : core.stored) {
        EXPECT_EQ(s.second, 1);
        EXPECT_EQ(s.first.value("Product"), kMouse);
        names.append(s.first.value("Name").toString());
    }
    names.sort();
    EXPECT_EQ(names, (QStringList {"New.xml", "Older.xml"}));
    EXPECT_TRUE(core.batchesBalanced());
    EXPECT_FALSE(pull.isProductHasPending(kMouse));
    EXPECT_EQ(core.written.value(0).toDouble(), 1500000000);
}

TEST_F(QvCloudSyncPull, AQueuedLocalChangeIsNotOverwritten)
{
    connectMouse();
    core.queued = {"Mine", QString(kMouse) + "_CustomCalibration.xml"};
    pull.pullProductProfileFromServer(kMouse);
    drain(pull);
    pull.newSettingListData(reply({profileEntry("Mine", 1600000000), profileEntry("Theirs", 1600000000)}, "1300"));
    pull.newSettingListData(reply({entry("CustomCalibration.xml", QString("Devices\\%1\\Calibration").arg(kMouse),
                                         1600000000, "<Calibration/>")},
                                  {}));
    drain(pull);
    ASSERT_EQ(core.stored.size(), 1);
    EXPECT_EQ(core.stored.first().first.value("Name"), "Theirs.xml");
}

TEST_F(QvCloudSyncPull, TiersAndTheLayersOfAProfileGoInOneWrite)
{
    connectMouse();
    pull.pullProductProfileFromServer(kMouse);
    drain(pull);
    const QString lights = QString("Devices\\%1\\Profiles\\P1\\RGBLayers").arg(kMouse);
    const QString tier = QString::fromUtf8(QvTierListDocument::createXMLDataForTierList(
        {{"tiers", QVariantList {QVariantMap {{"level", 0}, {"UUID", "L1"}}, QVariantMap {{"level", 1}, {"UUID", "L2"}}}}}));
    // A layer whose text mentions tiers is still a layer.
    const QVariantMap layerData {{"effect", "Tiers"}, {"enabled", 1}, {"Version", 2.0},
                                 {"LayerKeys", QVariantList {QVariantMap {{"row", 1}, {"column", 2}, {"id", 0}}}}};
    const QString layer = QString::fromUtf8(QvRGBLayerDocument::createXMLDataForRGBLayer(layerData));
    pull.newSettingListData(reply({profileEntry("P1", 1500000000, true), entry("T1.xml", lights, 1500000000, tier),
                                   entry("L1.xml", lights, 1500000000, layer), entry("L2.xml", lights, 1500000000, layer)},
                                  "1300"));
    drain(pull);
    int profiles = 0, tiers = 0, layerWrites = 0;
    for (const auto &s : core.stored) {
        profiles += s.second == 1;
        tiers += s.second == 22;
        if (s.second == 24) {
            ++layerWrites;
            EXPECT_EQ(s.first.value("Data").toMap().value("P1").toMap().keys(), (QStringList {"L1.xml", "L2.xml"}));
        }
    }
    EXPECT_EQ(profiles, 1);
    EXPECT_EQ(tiers, 1);
    EXPECT_EQ(layerWrites, 1);
    // One batch of the product around all of it.
    EXPECT_EQ(core.batches, (QStringList {QString("+") + kMouse, QString("-") + kMouse}));
}

TEST_F(QvCloudSyncPull, AReplyForAnUnpluggedProductStoresNothingAndClosesItsBatch)
{
    connectMouse();
    pull.pullProductProfileFromServer(kMouse);
    drain(pull);
    pull.removePIDinArray(kMousePID);
    drain(pull);
    pull.newSettingListData(reply({profileEntry("A", 1500000000)}, "1300"));
    drain(pull);
    EXPECT_TRUE(core.stored.isEmpty());
    EXPECT_TRUE(core.batchesBalanced());
    EXPECT_FALSE(pull.isProductHasPending(kMouse));
}

TEST_F(QvCloudSyncPull, AnEmptyListClearsItsProductsPendingMark)
{
    connectMouse();
    pull.pullProductProfileFromServer(kMouse);
    drain(pull);
    EXPECT_TRUE(pull.isProductHasPending(kMouse));
    pull.newSettingListData(reply({}, "1300"));
    EXPECT_FALSE(pull.isProductHasPending(kMouse));
    EXPECT_TRUE(core.batchesBalanced());
}

TEST_F(QvCloudSyncPull, TwoMacroPullsBeforeTheReplyPostOneRequest)
{
    pull.runPullMacroDataFromServer();
    pull.runPullMacroDataFromServer();
    pull.pullProductProfileFromServer(kMouse); // not connected
    drain(pull);
    EXPECT_EQ(core.postsOfType(2), 1);
}

// The game add-on's records as the add-on syncer keeps them, and what the
// record held at each end of a pull.
struct AddOnRecorder : Recorder
{
    QVariantMap local; // "compname" -> record
    QList<QVariantMap> ends;

    QVariantList localAddOns() override { return local.values(); }
    void addToLocalAddOns(const QVariantMap &record) override
    {
        QVariantMap held = local.value(record.value("compname").toString()).toMap();
        for (auto it = record.cbegin(); it != record.cend(); ++it)
            held.insert(it.key(), it.value());
        local.insert(record.value("compname").toString(), held);
    }
    void finalizeAddOnQuery() override { ends.append(local.value("Guide").toMap()); }
};

TEST(QvCloudSyncPullAddOn, AnAccountStepTakesItsListsInItsOrderWhicheverComesBackFirst)
{
    const QString generic = "Accounts\\Guide";
    const QString specific = "Accounts\\Hero\\Guide";
    const QVariantMap record {{"compname", "Guide"}, {"xmlaccount", "GuideAccount.xml"}, {"xmltick", "GuideTick.xml"},
                              {"xmllua", "GuideSettings.xml"}, {"pelluxgenericpath", generic},
                              {"pelluxgenericpathpull", generic}, {"pelluxspecificpath", "Accounts\\%@\\Guide"},
                              {"AddOn-SyncAccountName", "Hero"}};
    // What an earlier version left under the generic path says "off" and
    // "old"; the account's own items say "on" and "new".
    const QList<QPair<QString, QVariantList>> step {
        {"1201", {entry("GuideTick.xml", generic, 1, "0")}},
        {"1202", {entry("GuideSettings.xml", generic, 1, "b2xk")}},
        {"1203", {entry("GuideTick.xml", specific, 2, "1")}},
        {"1204", {entry("GuideSettings.xml", specific, 2, "bmV3")}},
        {"1206", {}},
    };
    QList<int> order {0, 1, 2, 3, 4};
    int orders = 0;
    do {
        QStringList codes;
        for (const int n : order)
            codes << step.at(n).first;
        SCOPED_TRACE(codes.join(' ').toStdString());
        AddOnRecorder core;
        core.local.insert("Guide", record);
        QvSettingsPullController pull {&core};
        pull.pullProductAddOnDataFromServerUsingSettings(QvSettingsPullController::addOnQuery(1200, record));
        pull.newSettingListData(reply({entry("GuideAccount.xml", generic, 1, "Hero")}, "1200", {}));
        drain(pull);
        drain(pull); // the step's queries go out
        ASSERT_EQ(core.postsOfType(2), 6);
        for (const int n : order)
            pull.newSettingListData(reply(step.at(n).second, step.at(n).first, {}));
        drain(pull);
        drain(pull);
        ASSERT_EQ(core.ends.size(), 1);
        EXPECT_EQ(core.ends.at(0).value("AddOn-LuaFile").toString(), "bmV3");
        EXPECT_EQ(core.ends.at(0).value("AddOn-CheckBox").toInt(), 1);
        EXPECT_EQ(core.postsOfType(3), 2); // both leftovers removed
        EXPECT_FALSE(pull.isAddOnPullRunning());
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 120);
}

struct MenuListener
{
    QList<QVariantMap> devices;
    qv::ObserverId id = 0;
    MenuListener()
    {
        id = qv::NotificationCenter::defaultCenter().addObserver(
            "Signals from Main Delegate", [this](const qv::Notification &n) {
                if (n.userInfo.value("COP Command Key").toInt() == 8)
                    devices.append(n.userInfo.value("Post Data Key").toMap().value("Devices").toMap());
            });
    }
    ~MenuListener() { qv::NotificationCenter::defaultCenter().removeObserver(id); }
};

TEST_F(QvCloudSyncPull, TheStatusMenuListsProfilesAndSwitchesBoth)
{
    MenuListener menu;
    connectMouse();
    pull.pullProductProfileFromServer(kMouse);
    drain(pull);
    pull.newSettingListData(reply({profileEntry("A", 1500000000, true), profileEntry("B", 1500000000)}, "1300"));
    drain(pull);
    ASSERT_FALSE(menu.devices.isEmpty());
    const QVariantMap mouse = menu.devices.last().value(QString::number(kMousePID)).toMap();
    EXPECT_EQ(mouse.value("Active"), "A");
    EXPECT_EQ(mouse.value("A"), "P A");
    EXPECT_EQ(mouse.value("B"), "P B");
    EXPECT_EQ(mouse.value("ProductName"), "The Mouse");

    core.stored.clear();
    const int postsBefore = core.postsOfType(1);
    EXPECT_EQ(pull.responOfSwitchActiveProfileInMenubar(
                  {{"Device", kMouse}, {"DevicePID", kMousePID}, {"ProfileUUID", "B"}, {"ProfileName", "P B"}}),
              0);
    drain(pull);
    ASSERT_EQ(core.stored.size(), 2);
    EXPECT_EQ(core.stored.at(0).first.value("Name"), "A.xml");
    EXPECT_FALSE(core.stored.at(0).first.value("Data").toMap().value("Active").toBool());
    EXPECT_EQ(core.stored.at(1).first.value("Name"), "B.xml");
    EXPECT_TRUE(core.stored.at(1).first.value("Data").toMap().value("Active").toBool());
    EXPECT_EQ(core.postsOfType(1) - postsBefore, 2);

    // A profile that is not there: the previous one is made active again.
    core.stored.clear();
    EXPECT_EQ(pull.responOfSwitchActiveProfileInMenubar({{"Device", kMouse}, {"DevicePID", kMousePID}, {"ProfileUUID", "Gone"}}),
              2);
    ASSERT_FALSE(core.stored.isEmpty());
    EXPECT_EQ(core.stored.last().first.value("Name"), "B.xml");
    EXPECT_TRUE(core.stored.last().first.value("Data").toMap().value("Active").toBool());
    EXPECT_EQ(pull.activeProfileUUIDForProductPID(QString::number(kMousePID)), "B");

    pull.takeOffline();
    EXPECT_TRUE(menu.devices.last().isEmpty());
}

TEST(QvCloudSyncPullMenu, ASwitchNamesTheDeviceByItsStoreNameThenItsPairedProductsThenTheRequest)
{
    struct Case
    {
        const char *what;
        QMap<int, QString> storeNames;
        QMap<int, int> paired;
    };
    const Case cases[] = {
        {"its own store name", {{kMousePID, kMouse}}, {}},
        {"the paired product's", {{77, kMouse}}, {{kMousePID, 77}}},
        {"the request's", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Recorder core;
        core.storeNames = c.storeNames;
        core.pairedIds = c.paired;
        QvSettingsPullController pull {&core};
        pull.addProductToArray({{"Device Product ID", kMousePID}, {"Device String", kMouse}});
        pull.pullProductProfileFromServer(kMouse);
        drain(pull);
        pull.newSettingListData(reply({profileEntry("A", 1500000000, true), profileEntry("B", 1500000000)}, "1300"));
        drain(pull);
        core.batches.clear();
        core.stored.clear();
        const QString asked = c.storeNames.isEmpty() ? QString(kMouse) : QStringLiteral("Menu Title");
        EXPECT_EQ(pull.responOfSwitchActiveProfileInMenubar({{"Device", asked}, {"DevicePID", kMousePID}, {"ProfileUUID", "B"}}),
                  0);
        drain(pull);
        EXPECT_EQ(core.batches, (QStringList {QStringLiteral("+") + kMouse, QStringLiteral("-") + kMouse}));
        ASSERT_EQ(core.stored.size(), 2);
        EXPECT_EQ(core.stored.at(1).first.value("Product"), kMouse);
    }
}

TEST_F(QvCloudSyncPull, StoreNoticesFromAnotherThreadChangeTheContainersOnTheMainThread)
{
    struct ThreadCheckingMenu : MenuListener
    {
        bool offMain = false;
        qv::ObserverId check = qv::NotificationCenter::defaultCenter().addObserver(
            "Signals from Main Delegate", [this](const qv::Notification &) { offMain |= !qv::MainQueue::isMainThread(); });
        ~ThreadCheckingMenu() { qv::NotificationCenter::defaultCenter().removeObserver(check); }
    } menu;
    connectMouse();
    const QVariantMap data {{"UUID", "S"}, {"ProfileName", "Saved"}, {"Active", true},
                            {"Device", QVariantMap {{"PID", kMousePID}, {"DeviceType", "Mouse"}}}};
    const QVariantMap change {{"S.xml", QVariantMap {{"Name", "S.xml"}, {"Product", kMouse}, {"Data", data}}}};
    std::thread intake([&] {
        pull.addChangesFromCDToAllSettingsDict(change, kMouse);
        pull.constructDictForMenuBar();
    });
    intake.join();
    EXPECT_TRUE(pull.productSettingsList().isEmpty()); // not yet: it waits for the main thread
    drain(pull);
    EXPECT_TRUE(pull.productSettingsList().value(kMouse).toMap().contains("S.xml"));
    ASSERT_FALSE(menu.devices.isEmpty());
    EXPECT_EQ(menu.devices.last().value(QString::number(kMousePID)).toMap().value("Active"), "S");
    EXPECT_FALSE(menu.offMain);

    std::thread removal([&] { pull.deleteEntryChangesFromCDToAllSettingsDict(change, kMouse); });
    removal.join();
    drain(pull);
    EXPECT_FALSE(pull.productSettingsList().value(kMouse).toMap().contains("S.xml"));
}

TEST(QvCloudSyncPullMenu, ASupportedHeadsetShowsItsToggles)
{
    QTemporaryDir dir;
    const QString menuPath = dir.filePath("menu.plist");
    const QVariantMap menuTemplate {
        {"lut", QVariantMap {{"having profiles", QVariantList {}},
                             {"supported", QVariantMap {{QString::number(kMousePID), "Sidetone"}}}}},
        {"type", QVariantMap {{"Sidetone", QVariantMap {{"items", QVariantList {QVariantMap {
                                                                        {"name", "Sidetone"}, {"function", "ProfileName"}}}}}}}},
    };
    ASSERT_TRUE(qv::PropertyList::writeFile(menuPath, menuTemplate, qv::PlistFormat::Xml));
    Recorder core;
    QvSettingsPullController pull(&core, menuPath);
    MenuListener menu;
    pull.addProductToArray({{"Device Product ID", kMousePID}, {"Device String", kMouse}});
    const QVariantMap data {{"UUID", "H"}, {"ProfileName", "Loud"},
                            {"Device", QVariantMap {{"PID", kMousePID}, {"DeviceType", "Headset"}}}};
    const QVariantMap items {{"H.xml", QVariantMap {{"Name", "H.xml"}, {"Data", data}}}};
    pull.backLocalToAllSettings({{kMouse, items}});
    pull.constructDictForMenuBar();
    ASSERT_FALSE(menu.devices.isEmpty());
    const QVariantMap headset = menu.devices.last().value(QString::number(kMousePID)).toMap();
    ASSERT_EQ(headset.value("items").toList().size(), 1);
    EXPECT_EQ(headset.value("items").toList().first().toMap().value("value"), "Loud");
    EXPECT_EQ(headset.value("UUID"), "H");
}

TEST(QvCloudSyncPullMenu, DownloadSummarySkipsCoreComponents)
{
    QTemporaryDir dir;
    const QString list = dir.filePath("QvComponentList");
    ASSERT_TRUE(qv::PropertyList::writeFile(list, QVariantMap {{"Core Components", QVariantMap {{"Core", 1}}}}, qv::PlistFormat::Xml));
    Recorder core;
    QvSettingsPullController pull(&core, {}, list);
    const QVariantMap summary = pull.downloadSummary({
        {"Core", QVariantMap {{"FileSize", 500}, {"DownloadURL", "c"}}},
        {"MouseFirmware", QVariantMap {{"FileSize", 1000}, {"PackageVersion", "1.2"}, {"DownloadURL", "f"}}},
        {"Plugin", QVariantMap {{"FileSize", -4}, {"DownloadURL", "p"}}},
    });
    EXPECT_EQ(summary.value("Total Bytes to Download").toLongLong(), 1000);
    EXPECT_EQ(summary.value("URLs to Download").toMap(), (QVariantMap {{"MouseFirmware", "f"}, {"Plugin", "p"}}));
    EXPECT_EQ(summary.value("FW Version in server"), "1.2");
}

} // namespace
} // namespace QvCloudSyncPullTests
