// The account session, reachability and the account services of the plain
// main controller over the recording fakes: its cloud requests, its channel
// messages and its login window commands.
#include "apps/updater/tests/UpdaterControllerRig.h"

#include "Common/QvVendorID.h"
#include "Common/tests/QvKeychainTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace QvUpdaterSessionTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

const QString kUser = QStringLiteral("ann@example.com");

class QvUpdaterSessionTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.delegate->applicationDidFinishLaunching();
        ASSERT_NE(rig.core, nullptr);
        commandsObserver = qv::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("Signals from Main Delegate"), [this](const qv::Notification &n) {
                commands.append(n.userInfo.value(QStringLiteral("COP Command Key")).toInt());
            });
        rig.journal->clear();
        rig.cloud->requests.clear();
    }
    void TearDown() override { qv::NotificationCenter::defaultCenter().removeObserver(commandsObserver); }

    QvUpdaterMainController &controller() { return *rig.core; }
    void signIn()
    {
        controller()._userName = kUser;
        controller()._userPassword = QStringLiteral("pw");
        controller()._userID = QStringLiteral("u7");
        controller()._loginToken = QStringLiteral("tok");
        controller()._isLogin = true;
    }
    // Lets the manual clock pass and runs what fell due.
    void pass(qv::ManualClock &clock, std::chrono::seconds time)
    {
        clock.advance(time);
        qv::MainQueueTimer::waitUntilIdle();
        UpdaterControllerRig::drainMainQueue();
    }
    QList<int> operationsSent() const
    {
        QList<int> out;
        for (const auto &request : rig.cloud->requests)
            out.append(request.operation);
        return out;
    }
    QList<int> channelOperations() const
    {
        QList<int> out;
        for (const QVariantMap &message : rig.channel->messages)
            out.append(message.value(QStringLiteral("PELLUX_UI_OPERATION")).toInt());
        return out;
    }

    UpdaterControllerRig rig {UpdaterControllerRig::plain()};
    QList<int> commands;
    qv::ObserverId commandsObserver = 0;
};

TEST_F(QvUpdaterSessionTests, APendingSignOutWaitsForTheSyncDataAndFollowsFiveSecondsAfterItIsSent)
{
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    signIn();
    rig.syncData->usersWithData = {kUser};
    controller().switchUser();
    controller().switchUser();
    EXPECT_TRUE(controller()._pendingLogout);
    EXPECT_TRUE(controller().hasLogoutTimer());
    EXPECT_EQ(commands, QList<int> {13});
    UpdaterControllerRig::drainMainQueue();
    EXPECT_TRUE(rig.cloud->requests.isEmpty());

    rig.syncData->usersWithData.clear();
    controller().doneOnProcessingSyncData(true);
    pass(clock, std::chrono::seconds(4));
    EXPECT_TRUE(rig.cloud->requests.isEmpty());
    pass(clock, std::chrono::seconds(1));
    EXPECT_EQ(operationsSent(), QList<int> {18});
    EXPECT_EQ(rig.cloud->requests[0].data.value(QStringLiteral("Token")).toString(), QStringLiteral("tok"));
    EXPECT_EQ(commands, (QList<int> {13, 14, 7}));
    EXPECT_FALSE(controller().hasLogoutTimer());
}

TEST_F(QvUpdaterSessionTests, APendingSignOutEndsAfter180SecondsWhateverIsUnsent)
{
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    signIn();
    rig.syncData->usersWithData = {kUser};
    controller().switchUser();
    pass(clock, std::chrono::seconds(179));
    EXPECT_TRUE(rig.cloud->requests.isEmpty());
    pass(clock, std::chrono::seconds(1));
    EXPECT_EQ(operationsSent(), QList<int> {18});
}

TEST_F(QvUpdaterSessionTests, SwitchingUserInOfflineModeKeepsTheUnsentDataAndSignsOut)
{
    signIn();
    rig.offline->offline = true;
    rig.syncData->usersWithData = {kUser};
    controller().switchUser();
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(rig.syncData->clears, 0);
    EXPECT_EQ(rig.syncData->usersWithData, QStringList {kUser});
    EXPECT_FALSE(rig.offline->offline);
    EXPECT_EQ(commands.value(0), 22);
    EXPECT_EQ(operationsSent(), QList<int> {18});
}

TEST_F(QvUpdaterSessionTests, TheLogoutReplyEndsTheSessionAndReportsItSignedOut)
{
    signIn();
    controller().didReceiveResponse({{QStringLiteral("Operation"), 18}});
    EXPECT_FALSE(controller()._isLogin);
    EXPECT_TRUE(controller()._userName.isEmpty());
    EXPECT_TRUE(controller()._userPassword.isEmpty());
    EXPECT_EQ(rig.journal->count(QStringLiteral("directSwitchToUser QV_DEFAULT_USER")), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("resetCurrentComponentGroup")), 1);
    const QVariantMap last = rig.channel->messages.last();
    EXPECT_EQ(last, (QVariantMap {{QStringLiteral("PELLUX_UI_OPERATION"), 0},
                                  {QStringLiteral("PELLUX_USER_IS_LOGIN"), false}}));
}

TEST_F(QvUpdaterSessionTests, UserInformationReportsTheSyncStateAndThenTheLogin)
{
    struct Row
    {
        const char *name;
        bool online;
        int callSync;
        int syncStatus;
    };
    for (const Row &row : {Row {"idle", true, 0, 0}, Row {"syncing", true, 1, 2}, Row {"offline", false, 0, 1}}) {
        signIn();
        controller()._isOnline = row.online;
        controller()._callSync = row.callSync;
        rig.channel->messages.clear();
        controller().getUserInfo();
        ASSERT_EQ(channelOperations(), (QList<int> {2, 0})) << row.name;
        EXPECT_EQ(rig.channel->messages[0].value(QStringLiteral("PELLUX_SYNC_STATUS")).toInt(), row.syncStatus)
            << row.name;
        EXPECT_EQ(rig.channel->messages[0].value(QStringLiteral("Device Product ID")).toInt(), 21) << row.name;
        EXPECT_EQ(rig.channel->messages[1],
                  (QVariantMap {{QStringLiteral("PELLUX_UI_OPERATION"), 0},
                                {QStringLiteral("PELLUX_LOGIN_USERNAME"), kUser},
                                {QStringLiteral("PELLUX_USER_IS_LOGIN"), true}}))
            << row.name;
    }
}

TEST_F(QvUpdaterSessionTests, APasswordChangeIsSentOnlyOnlineWithTheRightOldPassword)
{
    signIn();
    const QVariantMap change {{QStringLiteral("PELLUX_OLD_PASSWORD"), QStringLiteral("pw")},
                              {QStringLiteral("PELLUX_NEW_PASSWORD"), QStringLiteral("new")},
                              {QStringLiteral("PELLUX_CONFIRM_NEW_PASSWORD"), QStringLiteral("new")}};
    controller().changeUserPassword(change);
    ASSERT_EQ(operationsSent(), QList<int> {3});
    EXPECT_EQ(rig.cloud->requests[0].data,
              (QVariantMap {{QStringLiteral("Password"), QStringLiteral("pw")},
                            {QStringLiteral("Password1"), QStringLiteral("new")},
                            {QStringLiteral("Password2"), QStringLiteral("new")},
                            {QStringLiteral("ID"), QStringLiteral("u7")},
                            {QStringLiteral("Token"), QStringLiteral("tok")}}));
    EXPECT_TRUE(rig.channel->messages.isEmpty());

    QVariantMap wrong = change;
    wrong.insert(QStringLiteral("PELLUX_OLD_PASSWORD"), QStringLiteral("nope"));
    controller().changeUserPassword(wrong);
    controller()._isOnline = false;
    controller().changeUserPassword(change);
    EXPECT_EQ(rig.cloud->requests.size(), 1);
    ASSERT_EQ(channelOperations(), (QList<int> {1, 1}));
    for (const QVariantMap &message : rig.channel->messages) {
        const QString text = message.value(QStringLiteral("PELLUX_CHANGE_USER_STATUS")).toString();
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(QStringLiteral("nope")) || text.contains(QStringLiteral("new")));
    }
}

TEST_F(QvUpdaterSessionTests, AFirstSignInAddsTheStoreEntriesAndASilentOneStartsTheOfflineMerge)
{
    controller()._userName = kUser;
    const QVariantMap login {{QStringLiteral("Operation"), 1},
                             {QStringLiteral("Login-Status"), QStringLiteral("1")},
                             {QStringLiteral("ID"), QStringLiteral("u7")},
                             {QStringLiteral("Token"), QStringLiteral("tok")}};
    controller().processLoginSucceed(login);
    EXPECT_TRUE(controller()._isLogin);
    EXPECT_EQ(controller()._loginToken, QStringLiteral("tok"));
    ASSERT_EQ(rig.store->devices.size(), 2);
    EXPECT_EQ(rig.store->devices[0].toMap(), (QVariantMap {{QStringLiteral("DeviceName"), QStringLiteral("Macros")},
                                                           {QStringLiteral("PID"), 255},
                                                           {QStringLiteral("VID"), QvVendorID::value()},
                                                           {QStringLiteral("DeviceType"), QStringLiteral("Application")}}));
    EXPECT_EQ(rig.store->devices[1].toMap().value(QStringLiteral("PID")).toInt(), 254);
    EXPECT_EQ(rig.journal->count(QStringLiteral("startListen")), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("runOfflineDataConsumerThread ") + kUser), 0);

    controller()._isProcessingOffline = true;
    controller().processLoginSucceed(login);
    EXPECT_EQ(rig.store->devices.size(), 2);
    EXPECT_EQ(rig.journal->count(QStringLiteral("runOfflineDataConsumerThread ") + kUser), 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("runSyncDataConsumerThread")), 2);
    EXPECT_EQ(rig.journal->count(QStringLiteral("startListen")), 2);
}

TEST_F(QvUpdaterSessionTests, TheTokenTimerRenewsSilentlyOrReArmsWhileOffline)
{
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    signIn();
    controller()._isOnline = false;
    controller().handleLoginTokenTimeout();
    EXPECT_TRUE(controller().hasLoginTokenTimer());
    EXPECT_TRUE(rig.cloud->requests.isEmpty());

    controller()._isOnline = true;
    pass(clock, std::chrono::seconds(82800));
    ASSERT_EQ(operationsSent(), QList<int> {1});
    EXPECT_EQ(rig.cloud->requests[0].data.value(QStringLiteral("ID")).toString(), kUser);
    EXPECT_TRUE(controller()._isProcessingOffline);
}

TEST_F(QvUpdaterSessionTests, QuitSwitchesTheStoreToTheDefaultUserOnlyForAnUnrememberedUserWithoutOfflineData)
{
    struct Row
    {
        const char *name;
        bool remember;
        bool pendingOffline;
        int switches;
    };
    for (const Row &row : {Row {"plain", false, false, 1}, Row {"remembered", true, false, 0},
                           Row {"offline data pending", false, true, 0}}) {
        rig.journal->clear();
        signIn();
        controller()._rememberMeState = row.remember;
        controller()._hasOffline = row.pendingOffline;
        rig.offline->usersWithData = row.pendingOffline ? QStringList {kUser} : QStringList {};
        rig.delegate->applicationWillTerminate();
        EXPECT_EQ(rig.journal->count(QStringLiteral("directSwitchToUser QV_DEFAULT_USER")), row.switches) << row.name;
    }
}

TEST_F(QvUpdaterSessionTests, LosingTheNetworkReportsOfflineAndDropsTheCloudClient)
{
    ASSERT_NE(controller().cloudClient(), nullptr);
    rig.network->setStatus(0);
    EXPECT_FALSE(controller()._isOnline);
    EXPECT_EQ(controller().cloudClient(), nullptr);
    ASSERT_FALSE(rig.channel->messagesOf(2).isEmpty());
    const QVariantMap report = rig.channel->messagesOf(2).first();
    EXPECT_EQ(report.value(QStringLiteral("PELLUX_SYNC_STATUS")).toInt(), 1);
    EXPECT_EQ(report.value(QStringLiteral("shouldGoOffline")).toBool(), false);
}

TEST_F(QvUpdaterSessionTests, GettingTheNetworkBackSignsInAgainWithCredentialsAtHand)
{
    rig.network->setStatus(0);
    signIn();
    commands.clear();
    rig.channel->messages.clear();
    rig.network->setStatus(1);
    ASSERT_NE(controller().cloudClient(), nullptr);
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(operationsSent(), QList<int> {1});
    EXPECT_TRUE(controller()._didLogin);
    EXPECT_FALSE(commands.contains(7)); // no login window
    EXPECT_TRUE(commands.contains(23));  // the network is back
    EXPECT_EQ(rig.channel->messagesOf(2).value(0).value(QStringLiteral("PELLUX_SYNC_STATUS")).toInt(), 0);

    // Without credentials the login window is shown instead.
    rig.network->setStatus(0);
    controller()._isLogin = true;
    controller()._userPassword.clear();
    rig.cloud->requests.clear();
    commands.clear();
    rig.network->setStatus(1);
    EXPECT_TRUE(rig.cloud->requests.isEmpty());
    EXPECT_TRUE(commands.contains(7));
}

TEST_F(QvUpdaterSessionTests, ServerReachabilityChangesTheOfflineModeOnlyWhenItDiffers)
{
    struct Row
    {
        const char *name;
        bool offlineBefore;
        bool online;
        bool reachable;
        bool offlineAfter;
        int reports;
    };
    const QList<Row> rows {
        {"reachable while online mode", false, true, true, false, 0},
        {"unreachable while offline mode", true, true, false, true, 0},
        {"reachable while offline without network", true, false, true, true, 0},
        {"unreachable while online mode", false, true, false, true, 1},
        {"reachable while offline mode", true, true, true, false, 1},
    };
    for (const Row &row : rows) {
        rig.offline->offline = row.offlineBefore;
        controller()._isOnline = row.online;
        rig.channel->messages.clear();
        rig.cloud->requests.clear();
        controller().handleServerReachabilityCaseWithStatus(row.reachable, {});
        EXPECT_EQ(rig.offline->offline, row.offlineAfter) << row.name;
        const auto reports = rig.channel->messagesOf(2);
        const auto fromReachability = std::count_if(reports.begin(), reports.end(), [](const QVariantMap &m) {
            return m.value(QStringLiteral("Device Product ID")).toInt() == 21;
        });
        EXPECT_EQ(fromReachability, row.reports) << row.name;
        if (row.reports == 0) {
            EXPECT_TRUE(rig.channel->messages.isEmpty()) << row.name;
            EXPECT_TRUE(rig.cloud->requests.isEmpty()) << row.name;
        }
    }
}

TEST_F(QvUpdaterSessionTests, GoingOfflineStoresThePasswordOnlyForARememberedAccount)
{
    if (!qv::testing::secretServiceRuns())
        GTEST_SKIP() << "no Secret Service on the session bus";
    signIn();
    controller().goOfflineMode({{QStringLiteral("shouldGoOffline"), true}});
    EXPECT_TRUE(rig.offline->offline);
    EXPECT_EQ(qv::testing::readKeychainItem(rig.keychainService, kUser), QKeychain::EntryNotFound);
    const QVariantMap report = rig.channel->messagesOf(2).last();
    EXPECT_EQ(report.value(QStringLiteral("PELLUX_SYNC_STATUS")).toInt(), 1);
    EXPECT_TRUE(report.value(QStringLiteral("shouldGoOffline")).toBool());
    EXPECT_TRUE(report.contains(QStringLiteral("lastSyncTimestamp")));

    controller().goOfflineMode({{QStringLiteral("shouldGoOffline"), false}});
    controller()._rememberMeState = true;
    controller().goOfflineMode({{QStringLiteral("shouldGoOffline"), true}});
    EXPECT_EQ(qv::testing::readKeychainItem(rig.keychainService, kUser), QKeychain::NoError);
}

TEST_F(QvUpdaterSessionTests, ARedemptionCodeNeedsASerialNumberAndItsAnswerCarriesTheCode)
{
    signIn();
    controller().getProductRedemptionCode({{QStringLiteral("PID"), 5}});
    UpdaterControllerRig::drainMainQueue();
    EXPECT_TRUE(rig.cloud->requests.isEmpty());

    controller().getProductRedemptionCode({{QStringLiteral("PID"), 5}, {QStringLiteral("SerialNumber"), QStringLiteral("S1")}});
    UpdaterControllerRig::drainMainQueue();
    ASSERT_EQ(rig.cloud->requests.size(), 1);
    const auto &query = rig.cloud->requests[0];
    EXPECT_EQ(query.operation, 4);
    EXPECT_EQ(query.subCode, 102);
    EXPECT_EQ(query.data.value(QStringLiteral("ForAppID")).toString(), QStringLiteral("1303"));
    EXPECT_EQ(query.data.value(QStringLiteral("SN")).toString(), QStringLiteral("S1"));
    EXPECT_EQ(query.data.value(QStringLiteral("VID")).toInt(), QvVendorID::value());

    controller().didReceiveResponse({{QStringLiteral("Operation"), 4},
                                     {QStringLiteral("ForAppID"), QStringLiteral("1303")},
                                     {QStringLiteral("Code"), QStringLiteral("C-42")}});
    ASSERT_FALSE(rig.channel->messagesOf(12).isEmpty());
    EXPECT_EQ(rig.channel->messagesOf(12).last().value(QStringLiteral("CODE")).toString(), QStringLiteral("C-42"));
}

TEST_F(QvUpdaterSessionTests, AccountServicesSendTheirRequestWithTheAccount)
{
    signIn();
    const QVariantMap info {{QStringLiteral("userInfo"), QVariantMap {{QStringLiteral("SN"), QStringLiteral("S1")}}}};
    controller().getAllRegisteredDevices({{QStringLiteral("PELLUX_UI_OPERATION"), 27}});
    controller().registerWarrantyInfo(info);
    controller().getUserInformationFromServer();
    controller().updateUserInfoToServer(info);
    controller().getSpecifiedDeviceRegistrationStatus(info);
    controller().removeRegisteredDevice(info);
    UpdaterControllerRig::drainMainQueue();
    EXPECT_EQ(operationsSent(), (QList<int> {25, 24, 21, 3, 27, 26}));
    const QVariantMap account {{QStringLiteral("ID"), QStringLiteral("u7")}, {QStringLiteral("Token"), QStringLiteral("tok")}};
    EXPECT_EQ(rig.cloud->requests[0].data, account); // only the account
    QVariantMap withSerial = account;
    withSerial.insert(QStringLiteral("SN"), QStringLiteral("S1"));
    EXPECT_EQ(rig.cloud->requests[1].data, withSerial);

    // Signed out: queued and then dropped.
    controller()._isLogin = false;
    rig.cloud->requests.clear();
    controller().sendUserFeedbackWithInfo({{QStringLiteral("userInfo"), QVariantMap {}}});
    UpdaterControllerRig::drainMainQueue();
    EXPECT_TRUE(rig.cloud->requests.isEmpty());
}

TEST(QvUpdaterFeedbackAttachment, OnlyTheConfiguratorsLogArchiveIsAttached)
{
    QTemporaryDir root;
    const QByteArray saved = qgetenv("QV_TMP_DIR");
    qputenv("QV_TMP_DIR", QFile::encodeName(root.path()));
    const QString logs = qv::Paths::makeWorkingFolder(QStringLiteral("Velmora_Logs"));
    ASSERT_FALSE(logs.isEmpty());
    const auto write = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("PK") == 2;
    };
    ASSERT_TRUE(write(logs + QStringLiteral("/logs.zip")));
    ASSERT_TRUE(write(logs + QStringLiteral("/notes.txt")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("other")));
    ASSERT_TRUE(write(root.path() + QStringLiteral("/other/logs.zip")));
    QTemporaryDir outside;
    ASSERT_TRUE(write(outside.path() + QStringLiteral("/secret.zip")));
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/secret.zip"), logs + QStringLiteral("/link.zip")));

    struct Row
    {
        const char *name;
        QString path;
        bool accepted;
    };
    const QList<Row> rows {
        {"the log archive", logs + QStringLiteral("/logs.zip"), true},
        {"not a zip", logs + QStringLiteral("/notes.txt"), false},
        {"another folder", root.path() + QStringLiteral("/other/logs.zip"), false},
        {"outside the temporary root", outside.path() + QStringLiteral("/secret.zip"), false},
        {"a link", logs + QStringLiteral("/link.zip"), false},
        {"a way out", logs + QStringLiteral("/../other/logs.zip"), false},
        {"missing", logs + QStringLiteral("/gone.zip"), false},
        {"a folder", logs, false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(!QvUpdaterMainController::acceptedFeedbackAttachment(row.path).isEmpty(), row.accepted) << row.name;
    if (saved.isNull())
        qunsetenv("QV_TMP_DIR");
    else
        qputenv("QV_TMP_DIR", saved);
}

TEST(QvUpdaterOfflineLaunch, ARememberedAccountWithoutANetworkStartsOfflineAndTellsTheEngine)
{
    if (!qv::testing::secretServiceRuns())
        GTEST_SKIP() << "no Secret Service on the session bus";
    auto &center = qv::DistributedNotificationCenter::defaultCenter();
    ASSERT_TRUE(center.isConnected()) << "needs a session bus";
    UpdaterControllerRig::Options options = UpdaterControllerRig::plain();
    options.networkStatus = 0;
    options.lastUser = kUser;
    UpdaterControllerRig rig(options);
    ASSERT_EQ(qv::testing::writeKeychainItem(rig.keychainService, kUser, QStringLiteral("pw")), QKeychain::NoError);
    QList<QVariantMap> errors;
    const QString self = center.uniqueName();
    const auto id = center.addObserver(QStringLiteral("PELLUX_ERROR_NOTIFICATION"), [&](const qv::Notification &n) {
        if (n.sender == self)
            errors.append(n.userInfo);
    });
    rig.delegate->applicationDidFinishLaunching();
    EXPECT_TRUE(rig.core->_isLogin);
    EXPECT_TRUE(rig.core->_rememberMeState);
    EXPECT_EQ(rig.core->_userName, kUser);
    EXPECT_TRUE(rig.cloud->requests.isEmpty());
    EXPECT_EQ(rig.journal->count(QStringLiteral("set_isOnline 1")), 1);
    QDeadlineTimer deadline(5000);
    while (errors.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(errors, QList<QVariantMap> {(QVariantMap {{QStringLiteral("ErrorCode"), 1}})});
    center.removeObserver(id);
}

} // namespace
} // namespace QvUpdaterSessionTests
