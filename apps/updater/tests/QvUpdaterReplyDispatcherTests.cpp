// Cloud replies handed straight to the dispatcher, with the sync fakes.
#include "apps/updater/tests/UpdaterControllerRig.h"

#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

#include <gtest/gtest.h>

namespace QvUpdaterReplyDispatcherTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

QVariantMap reply(int operation, QVariantMap keys = {})
{
    keys.insert(QStringLiteral("Operation"), operation);
    return keys;
}

bool statusFileSays(bool loggedIn)
{
    const QVariantMap status = qv::PropertyList::readFile(QvUpdaterAppDelegate::loginStatusFilePath()).toMap();
    return status.contains(QStringLiteral("IsUserLoggedIn"))
           && status.value(QStringLiteral("IsUserLoggedIn")).toBool() == loggedIn;
}

class QvUpdaterReplyDispatcherTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.delegate->applicationDidFinishLaunching();
        ASSERT_NE(rig.controller, nullptr);
        rig.journal->clear();
    }
    QvUpdaterMainController &controller() { return *rig.controller; }
    UpdaterControllerRig rig;
};

TEST_F(QvUpdaterReplyDispatcherTests, LoginSuccessWritesTheStatusAndPostsBeforeTheUploadReplyAndSucceedsOnce)
{
    QStringList heard;
    auto &center = qv::DistributedNotificationCenter::defaultCenter();
    ASSERT_TRUE(center.isConnected()) << "needs a session bus";
    // Other test processes share the bus: count only this process's posts.
    const QString self = center.uniqueName();
    const auto id = center.addObserver(QStringLiteral("VelmoraUserLoggedInSuccessNotification"),
                                       [&heard, self](const qv::Notification &n) {
                                           if (n.sender == self)
                                               heard.append(n.userInfo.value(QStringLiteral("IsUserLoggedIn")).toString());
                                       });

    for (const QString &status : {QStringLiteral("1"), QStringLiteral("0")}) {
        SCOPED_TRACE(status.toStdString());
        rig.journal->clear();
        heard.clear();
        rig.delegate->saveLoginStatusInSharedFile(false);
        controller().didReceiveResponse(reply(1, {{QStringLiteral("Login-Status"), status},
                                                  {QStringLiteral("ID"), QStringLiteral("u1")},
                                                  {QStringLiteral("Token"), QStringLiteral("t1")}}));
        EXPECT_TRUE(statusFileSays(true));
        EXPECT_TRUE(controller().hasLoginTokenTimer());
        EXPECT_EQ(rig.journal->count(QStringLiteral("uploadSystemInfoToServerForUser")), 1);
        const QDeadlineTimer deadline(5000);
        while (heard.isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(heard, QStringList {QStringLiteral("true")});
        EXPECT_EQ(rig.journal->count(QStringLiteral("processLoginSucceed")), 0);

        controller().didReceiveResponse(reply(15, {{QStringLiteral("Setting-Status"), QStringLiteral("0")}}));
        controller().didReceiveResponse(reply(15, {{QStringLiteral("Setting-Status"), QStringLiteral("0")}}));
        EXPECT_EQ(rig.journal->count(QStringLiteral("processLoginSucceed")), 1);
    }
    center.removeObserver(id);
}

TEST_F(QvUpdaterReplyDispatcherTests, FailedLoginClearsTheStatusAndReportsToTheLoginWindow)
{
    QList<QVariantMap> posted;
    const auto id = qv::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("Signals from Main Delegate"), [&posted](const qv::Notification &n) { posted.append(n.userInfo); });
    rig.delegate->saveLoginStatusInSharedFile(true);
    controller()._didLogin = true;
    controller().didReceiveResponse(reply(1, {{QStringLiteral("Server-Status"), QStringLiteral("500")}}));
    EXPECT_TRUE(statusFileSays(false));
    EXPECT_FALSE(controller()._didLogin);
    EXPECT_EQ(rig.journal->count(QStringLiteral("handleServerReachability 0")), 1);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].value(QStringLiteral("COP Command Key")).toInt(), 1);
    EXPECT_EQ(posted[0].value(QStringLiteral("ReturnStatus")).toInt(), -1);
    EXPECT_EQ(posted[0].value(QStringLiteral("Post Command Message Key")).toString(), QStringLiteral("4404"));
    qv::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST_F(QvUpdaterReplyDispatcherTests, ReachabilityFollowsTheReplyKinds)
{
    struct Case
    {
        QVariantMap reply;
        QString expected; // empty: no reachability call
    };
    const Case cases[] = {
        {reply(18), {}},
        {reply(14, {{QStringLiteral("Setting-Status"), QStringLiteral("0")}}), QStringLiteral("handleServerReachability 1")},
        {reply(21, {{QStringLiteral("Server-Status"), QStringLiteral("-1")}}), {}},
        {QVariantMap {{QStringLiteral("Message"), QStringLiteral("no operation")}}, {}},
    };
    for (const Case &c : cases) {
        rig.journal->clear();
        controller().didReceiveResponse(c.reply);
        int calls = 0;
        for (const QString &line : rig.journal->lines())
            calls += line.startsWith(QStringLiteral("handleServerReachability")) ? 1 : 0;
        EXPECT_EQ(calls, c.expected.isEmpty() ? 0 : 1) << c.reply.value(QStringLiteral("Operation")).toInt();
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(rig.journal->count(c.expected), 1);
        }
    }
    EXPECT_EQ(rig.journal->count(QStringLiteral("logoutUser")), 0);
}

TEST_F(QvUpdaterReplyDispatcherTests, LogoutAndSettingsListRepliesReachTheirHandlers)
{
    controller().didReceiveResponse(reply(18));
    EXPECT_EQ(rig.journal->count(QStringLiteral("logoutUser")), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("setInitiatedByUser 0")), 1);
    EXPECT_TRUE(statusFileSays(false));

    controller().didReceiveResponse(reply(14, {{QStringLiteral("Setting-Status"), QStringLiteral("0")}}));
    controller().didReceiveResponse(reply(14, {{QStringLiteral("Setting-Status"), QStringLiteral("1")}}));
    EXPECT_EQ(rig.journal->count(QStringLiteral("newSettingListData")), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("callDelegateBatchUpdateEndFromInfo")), 1);
}

TEST_F(QvUpdaterReplyDispatcherTests, SettingDeleteWritesTheTimestampOnlyAfterASuccess)
{
    controller()._userName = QStringLiteral("ann");
    rig.offline->users = {QStringLiteral("ann")};
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("0"), true}, {QStringLiteral("1"), true}, {QStringLiteral("1005"), false}};
    for (const auto &[status, written] : cases) {
        rig.journal->clear();
        controller().didReceiveResponse(reply(17, {{QStringLiteral("Setting-Status"), status},
                                                   {QStringLiteral("Timestamp"), 1700000000}}));
        EXPECT_EQ(rig.journal->count(QStringLiteral("setLastOnlineDataTimeStamp 1700000000 ann")), written ? 1 : 0)
            << status.toStdString();
    }
}

TEST_F(QvUpdaterReplyDispatcherTests, ConfiguratorRepliesAndDeviceInformationAreForwarded)
{
    controller().didReceiveResponse(reply(4, {{QStringLiteral("ForAppID"), QStringLiteral("1304")}}));
    EXPECT_EQ(rig.journal->count(QStringLiteral("notifyUIForRedemptionCode")), 0);
    EXPECT_EQ(rig.journal->count(QStringLiteral("postPelluxUIResponse 2")), 1);
    controller().didReceiveResponse(reply(4, {{QStringLiteral("ForAppID"), QStringLiteral("1303")}}));
    EXPECT_EQ(rig.journal->count(QStringLiteral("notifyUIForRedemptionCode")), 1);
}

TEST_F(QvUpdaterReplyDispatcherTests, PasswordChangeSuccessKeepsTheNewPassword)
{
    controller()._userPassword = QStringLiteral("old");
    controller()._newUserPassword = QStringLiteral("new");
    controller().didReceiveResponse(reply(3, {{QStringLiteral("UpdateUser-Status"), QStringLiteral("1")}}));
    EXPECT_EQ(controller()._userPassword, QStringLiteral("new"));
    ASSERT_FALSE(rig.channel->messagesOf(1).isEmpty());
    EXPECT_EQ(rig.channel->messagesOf(1).last().value(QStringLiteral("PELLUX_CHANGE_USER_STATUS")),
              QStringLiteral("CHANGE PASSWORD IS SUCCESSFUL"));

    controller()._newUserPassword = QStringLiteral("newest");
    controller().didReceiveResponse(reply(3, {{QStringLiteral("UpdateUser-Status"), QStringLiteral("0")}}));
    EXPECT_EQ(controller()._userPassword, QStringLiteral("newest"));

    controller()._newUserPassword = QStringLiteral("newer");
    controller().didReceiveResponse(reply(3, {{QStringLiteral("UpdateUser-Status"), QStringLiteral("1007")}}));
    EXPECT_EQ(controller()._userPassword, QStringLiteral("newest"));
    EXPECT_TRUE(controller()._newUserPassword.isEmpty());
    EXPECT_EQ(rig.channel->messagesOf(1).last().value(QStringLiteral("PELLUX_CHANGE_USER_STATUS")),
              QStringLiteral("No Translation"));
}

TEST_F(QvUpdaterReplyDispatcherTests, DeviceSetupRegistersAFixtureProductAndQueuesItsPluginReport)
{
    controller()._callSyncGet = 1;
    rig.device->serialNumber = QStringLiteral("SN123");
    controller().startDeviceDetection();
    const QVariantMap setup = reply(103, {{QStringLiteral("Device_Info-Status"), QStringLiteral("0")},
                                          {QStringLiteral("PID"), QStringLiteral("5")},
                                          {QStringLiteral("VID"), QStringLiteral("4660")},
                                          {QStringLiteral("Name"), QStringLiteral("Orrin RGB")}});
    controller().didReceiveResponse(setup);

    const QString store = QvDeviceInfo::coreDataProductName(QStringLiteral("Orrin RGB"));
    ASSERT_EQ(rig.store->devices.size(), 1);
    EXPECT_EQ(rig.store->devices[0], (QVariantMap {{QStringLiteral("DeviceName"), store},
                                                   {QStringLiteral("PID"), qint64(5)},
                                                   {QStringLiteral("VID"), qint64(4660)},
                                                   {QStringLiteral("DeviceType"), QStringLiteral("Mouse")}}));
    EXPECT_EQ(rig.devices.deviceInfoForPID(5).value(QStringLiteral("cdname")).toString(), store);
    EXPECT_EQ(controller()._supportedDevices, QVariantList {QStringLiteral("5")});
    // No plug-in is installed: a download worker is made and the pass ends.
    const QStringList personalities = rig.journal->lines().filter(QStringLiteral("checkProductIDPersonalities"));
    ASSERT_EQ(personalities.size(), 1);
    EXPECT_TRUE(personalities[0].startsWith(
        QStringLiteral("checkProductIDPersonalities ") + rig.tables.getDisplayNameForPID(5, 0)));
    EXPECT_TRUE(personalities[0].endsWith(QStringLiteral(" 0")));
    ASSERT_EQ(controller().syncServices().size(), 1u);
    EXPECT_EQ(controller()._addedSrvcObjs, 1);
    const QString downloadName = QStringLiteral("Quorvik %1 ").arg(QvDeviceInfo::internalProductName(QStringLiteral("Orrin RGB")));
    EXPECT_EQ(rig.journal->lines().filter(QStringLiteral("worker 0 ")),
              (QStringList {QStringLiteral("worker 0 prepareController"), QStringLiteral("worker 0 set_pid 5"),
                            QStringLiteral("worker 0 set_productName ") + downloadName}));
    EXPECT_TRUE(rig.controller->pluginPosts.isEmpty()); // queued, not yet run

    UpdaterControllerRig::drainMainQueue();
    ASSERT_EQ(rig.controller->pluginPosts.size(), 1);
    const QVariantMap device = rig.controller->pluginPosts[0].toList().value(0).toMap();
    EXPECT_EQ(device.value(QStringLiteral("SN")).toString(), QStringLiteral("SN123"));
    EXPECT_EQ(rig.journal->count(QStringLiteral("updateProductInArray SN123")), 1);

    // The same product again: no second record, no second report.
    controller().didReceiveResponse(setup);
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(rig.sync->products.size(), 1);
    EXPECT_EQ(rig.controller->pluginPosts.size(), 1);
}

TEST_F(QvUpdaterReplyDispatcherTests, DeviceSetupWithoutUsableRecordsBalancesTheQueryCount)
{
    for (const QVariantMap &r : {reply(103, {{QStringLiteral("Device_Info-Status"), QStringLiteral("-1")}}),
                                 reply(103, {{QStringLiteral("Device_Info-Status"), QStringLiteral("0")}})}) {
        rig.journal->clear();
        controller()._callSyncGet = 1;
        controller()._launchApp = false;
        controller().didReceiveResponse(r);
        EXPECT_EQ(controller()._callSyncGet, 0);
        EXPECT_TRUE(controller()._launchApp); // the first pass is reported done
        EXPECT_TRUE(rig.store->devices.isEmpty());
    }
}

TEST_F(QvUpdaterReplyDispatcherTests, AnEmptyComponentReplyReportsTheFirstPassOnceAndAsksForUpdatesOnce)
{
    // The report asks for software updates; the cloud answers an unknown
    // product with no contents, which must not start the report again.
    controller()._launchApp = false;
    controller().didReceiveResponse(reply(104, {{QStringLiteral("Device_Info-Status"), QStringLiteral("0")}}));
    EXPECT_TRUE(controller()._launchApp);
    EXPECT_EQ(rig.journal->count(QStringLiteral("fetchForSWUpdates")), 1);
    for (int n = 0; n < 3; ++n)
        controller().didReceiveResponse(reply(104, {{QStringLiteral("Device_Info-Status"), QStringLiteral("0")}}));
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(rig.journal->count(QStringLiteral("fetchForSWUpdates")), 1);
}

TEST_F(QvUpdaterReplyDispatcherTests, ComponentReplyWithoutContentsFallsBackOnStatus255)
{
    controller().didReceiveResponse(reply(104, {{QStringLiteral("Contents"), QVariantMap {{QStringLiteral("A"), 1}}}}));
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(rig.journal->count(QStringLiteral("groupProductGetReply")), 1);

    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    QList<QVariantMap> posted;
    const auto id = qv::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("Signals from Main Delegate"), [&posted](const qv::Notification &n) { posted.append(n.userInfo); });
    controller()._userName = QStringLiteral("ann");
    controller().didReceiveResponse(reply(104, {{QStringLiteral("Device_Info-Status"), QStringLiteral("255")}}));
    // The fall-back's steps run at once, its report three seconds later.
    EXPECT_EQ(rig.journal->count(QStringLiteral("directSwitchToUser QV_DEFAULT_USER")), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("stopFileWatcherThread")), 1);
    EXPECT_TRUE(controller()._userName.isEmpty());
    EXPECT_EQ(controller().cloudClient(), nullptr);
    EXPECT_TRUE(posted.isEmpty());
    clock.advance(std::chrono::milliseconds(2900));
    qv::MainQueueTimer::waitUntilIdle();
    UpdaterControllerRig::drainMainQueue();
    EXPECT_TRUE(posted.isEmpty());
    clock.advance(std::chrono::milliseconds(200));
    qv::MainQueueTimer::waitUntilIdle();
    UpdaterControllerRig::drainMainQueue();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].value(QStringLiteral("Post Command Message Key")).toString(), QStringLiteral("0xFF"));

    // After the first pass the fall-back does nothing.
    rig.journal->clear();
    controller()._launchApp = true;
    controller().checkAppLaunch();
    EXPECT_EQ(rig.journal->count(QStringLiteral("directSwitchToUser QV_DEFAULT_USER")), 0);
    qv::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST_F(QvUpdaterReplyDispatcherTests, TheLoginTokenTimerRenewsAfter82800Seconds)
{
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    controller().didReceiveResponse(reply(1, {{QStringLiteral("Login-Status"), QStringLiteral("1")},
                                              {QStringLiteral("ID"), QStringLiteral("u")},
                                              {QStringLiteral("Token"), QStringLiteral("t")}}));
    clock.advance(std::chrono::seconds(82799));
    qv::MainQueueTimer::waitUntilIdle();
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(rig.journal->count(QStringLiteral("handleLoginTokenTimeout")), 0);
    clock.advance(std::chrono::seconds(1));
    qv::MainQueueTimer::waitUntilIdle();
    UpdaterControllerRig::drainMainQueue();
    clock.advance(std::chrono::seconds(82800));
    qv::MainQueueTimer::waitUntilIdle();
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(rig.journal->count(QStringLiteral("handleLoginTokenTimeout")), 1);
}

TEST(QvUpdaterDeviceSetupSerials, ThePluginReportTakesTheSerialFromTheDevicesOwnSource)
{
    struct Row
    {
        const char *name;
        const char *pid;
        const char *product;
        QList<quint16> vardelProducts;
        bool detecting;
        bool bluetooth;
        QString serial;
        QString question; // the one serial question asked, if any
    };
    const QString fallback = QStringLiteral("PM0000000000000");
    const QList<Row> rows {
        {"Vardel 3000 headset", "100", "Hollowmere Wireless", {100}, true, false, QStringLiteral("VD-SERIAL"),
         QStringLiteral("vardel3000 requestSerialNumberForProduct 100")},
        {"other headset", "100", "Hollowmere Wireless", {}, true, false, QStringLiteral("CX-SERIAL"),
         QStringLiteral("conexant getSerialNumber 100")},
        {"wired mouse", "5", "Orrin RGB", {}, true, false, QStringLiteral("SN-5"), QStringLiteral("getSerialNumber 5")},
        {"Bluetooth mouse", "5", "Orrin RGB", {}, true, true, fallback, {}},
        {"mouse without detection", "5", "Orrin RGB", {}, false, false, fallback, {}},
    };
    for (const Row &row : rows) {
        UpdaterControllerRig rig;
        rig.delegate->applicationDidFinishLaunching();
        rig.vardelProducts = row.vardelProducts;
        rig.device->serialNumber = QStringLiteral("SN-5");
        rig.device->bluetooth = row.bluetooth;
        if (row.detecting)
            rig.controller->startDeviceDetection();
        rig.journal->clear();
        rig.controller->didReceiveResponse(reply(103, {{QStringLiteral("Device_Info-Status"), QStringLiteral("0")},
                                                       {QStringLiteral("PID"), QLatin1String(row.pid)},
                                                       {QStringLiteral("VID"), QStringLiteral("4660")},
                                                       {QStringLiteral("Name"), QLatin1String(row.product)}}));
        UpdaterControllerRig::drainMainQueue();
        ASSERT_EQ(rig.controller->pluginPosts.size(), 1) << row.name;
        EXPECT_EQ(rig.controller->pluginPosts[0].toList().value(0).toMap().value(QStringLiteral("SN")).toString(),
                  row.serial)
            << row.name;
        const QStringList questions = rig.journal->lines().filter(QStringLiteral("getSerialNumber"))
                                      + rig.journal->lines().filter(QStringLiteral("requestSerialNumberForProduct"));
        EXPECT_EQ(questions, row.question.isEmpty() ? QStringList {} : QStringList {row.question}) << row.name;
    }
}

TEST_F(QvUpdaterReplyDispatcherTests, AccountServiceRepliesReachTheConfiguratorAsTheirOperations)
{
    const QVariantMap feedback = reply(23, {{QStringLiteral("SendFeedback-Status"), QStringLiteral("1")}});
    const QVariantMap registration = reply(24, {{QStringLiteral("Warranty-Status"), QStringLiteral("1")}});
    const QVariantMap details = reply(21, {{QStringLiteral("GetUser-Status"), QStringLiteral("1")}});
    const QVariantMap list = reply(25);
    const QVariantMap query = reply(27);
    for (const QVariantMap &r : {feedback, registration, details, list, query, reply(26), reply(23)})
        controller().didReceiveResponse(r);
    const auto op = [](int operation, const QVariantMap &keys) {
        return QvUpdaterNotificationHandler::message(operation, keys);
    };
    EXPECT_EQ(rig.channel->messages,
              (QList<QVariantMap> {op(13, {{QStringLiteral("ReturnStatus"), QStringLiteral("1")}}),
                                   op(14, {{QStringLiteral("WarrantyRegistration-Data"), registration}}),
                                   op(15, {{QStringLiteral("GetUserInfo-Data"), details}}),
                                   op(17, {{QStringLiteral("GetWarrantyRegistration-Data"), list}}),
                                   op(17, {{QStringLiteral("GetWarrantyRegistration-Data"), query}}),
                                   op(13, {})})); // a removal's reply is not passed on
}

TEST_F(QvUpdaterReplyDispatcherTests, AComponentReplyForAPendingNewDeviceInstallsItsDownloads)
{
    rig.components->newDevicePending = true;
    rig.components->downloads = QVariantList {QVariantMap {{QStringLiteral("Name"), QStringLiteral("A")}}};
    rig.components->downloadBytes = 2048;
    controller()._newDevicePendingUpdatePID = 64;
    const QVariantMap contents {{QStringLiteral("A"), QVariantMap {}}};
    controller().didReceiveResponse(reply(104, {{QStringLiteral("Contents"), contents}}));
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(rig.journal->count(QStringLiteral("getDownloadablesFromGetProduct 64")), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("installNewDevicesUpdates 1 2048")), 1);
    EXPECT_TRUE(rig.components->groups.isEmpty());

    rig.components->downloads.reset();
    controller().didReceiveResponse(reply(104, {{QStringLiteral("Contents"), contents}}));
    EXPECT_EQ(rig.journal->count(QStringLiteral("installNewDevicesUpdates 1 2048")), 1);
}

} // namespace
} // namespace QvUpdaterReplyDispatcherTests
