// The main controller's numbered operations, account services, general
// results and power events, over the recording fakes.
#include "apps/updater/tests/UpdaterControllerRig.h"

#include "Common/QvVendorID.h"
#include "apps/updater/Services/QvUserService.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace QvUpdaterMainControllerTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

class QvUpdaterMainControllerTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.delegate->applicationDidFinishLaunching();
        ASSERT_NE(rig.controller, nullptr);
        rig.controller->_isLogin = true;
        rig.journal->clear();
    }
    QvRecordingMainController &controller() { return *rig.controller; }
    UpdaterControllerRig rig;
};

const QString kVendor = QString::number(QvVendorID::value());

TEST_F(QvUpdaterMainControllerTests, DeviceQueriesTakeTheFlatOrTheNestedForm)
{
    controller().managePelluxServices({QVariantMap {{QStringLiteral("Device Product ID"), 5}}, 4});
    controller().managePelluxServices({QVariantMap {{QStringLiteral("Device Product ID"), 5}}, 1001});
    controller().managePelluxServices({QVariantMap {}, 1001}); // no product: nothing
    EXPECT_TRUE(rig.cloud->requests.isEmpty()); // queued
    UpdaterControllerRig::drainMainQueue();
    ASSERT_EQ(rig.cloud->requests.size(), 2);

    const auto &flat = rig.cloud->requests[0];
    EXPECT_EQ(flat.operation, 4);
    EXPECT_EQ(flat.subCode, 103);
    EXPECT_EQ(flat.data.value(QStringLiteral("PID")).toString(), QStringLiteral("5"));
    EXPECT_EQ(flat.data.value(QStringLiteral("VID")).toString(), kVendor);
    EXPECT_FALSE(flat.data.contains(QStringLiteral("ForAppID")));

    const auto &nested = rig.cloud->requests[1];
    EXPECT_EQ(nested.subCode, 103);
    EXPECT_FALSE(nested.data.contains(QStringLiteral("PID")));
    EXPECT_EQ(nested.data.value(QStringLiteral("5")).toMap(),
              (QVariantMap {{QStringLiteral("PID"), QStringLiteral("5")}, {QStringLiteral("VID"), kVendor}}));
    QStringList keys = nested.data.keys();
    keys.removeAll(QStringLiteral("OS"));
    keys.removeAll(QStringLiteral("OSVer"));
    keys.removeAll(QStringLiteral("Locale"));
    EXPECT_EQ(keys, QStringList {QStringLiteral("5")});
    EXPECT_EQ(controller()._callSyncGet, 2);
}

TEST_F(QvUpdaterMainControllerTests, PostingNeedsAClientANetworkASignInAndOnlineMode)
{
    controller()._userID = QStringLiteral("u7");
    controller()._loginToken = QStringLiteral("tok");
    controller().postDataToPellux({{QStringLiteral("X"), 1}}, 17);
    ASSERT_EQ(rig.cloud->requests.size(), 1);
    EXPECT_EQ(rig.cloud->requests[0].operation, 21);
    EXPECT_EQ(rig.cloud->requests[0].data.value(QStringLiteral("ID")).toString(), QStringLiteral("u7"));
    EXPECT_EQ(rig.cloud->requests[0].data.value(QStringLiteral("Token")).toString(), QStringLiteral("tok"));

    rig.offline->offline = true;
    controller().postDataToPellux({}, 15);
    rig.offline->offline = false;
    controller()._isOnline = false;
    controller().postDataToPellux({}, 15);
    controller()._isOnline = true;
    controller()._isLogin = false;
    controller().postDataToPellux({}, 15);
    controller()._isLogin = true;
    controller().postDataToPellux({}, 24); // past the table
    EXPECT_EQ(rig.cloud->requests.size(), 1);
    controller().postDataToPellux({}, 15);
    EXPECT_EQ(rig.cloud->requests.last().operation, 23);
}

TEST_F(QvUpdaterMainControllerTests, EachPostTypeSendsItsCloudRequest)
{
    struct Row
    {
        int postType;
        int operation;
        int subCode;
        bool productName;
        int syncStatusReports; // operation 2 "syncing" messages
    };
    const QList<Row> rows {
        {0, 15, 0, true, 1},   {1, 15, 0, true, 1},   {2, 14, 0, false, 1},  {3, 17, 0, true, 1},
        {4, 18, 0, false, 0},  {5, 15, 0, false, 1},  {6, 15, 0, false, 1},  {7, 4, 103, false, 1},
        {8, 4, 104, false, 1}, {9, 15, 0, true, 1},   {10, 19, 0, false, 0}, {11, 20, 0, false, 0},
        {12, 14, 0, false, 1}, {13, 15, 0, true, 1},  {14, 4, 102, false, 1}, {15, 23, 0, false, 0},
        {16, 24, 0, false, 0}, {17, 21, 0, false, 0}, {18, 3, 0, false, 0},  {19, 25, 0, false, 0},
        {20, 27, 0, false, 0}, {21, 26, 0, false, 0}, {22, 15, 0, true, 1},  {23, 15, 0, true, 1},
    };
    for (const Row &row : rows) {
        rig.cloud->requests.clear();
        rig.channel->messages.clear();
        controller().postDataToPellux({{QStringLiteral("Name"), QStringLiteral("item.xml")}}, row.postType);
        ASSERT_EQ(rig.cloud->requests.size(), 1) << row.postType;
        const auto &sent = rig.cloud->requests[0];
        EXPECT_EQ(sent.operation, row.operation) << row.postType;
        EXPECT_EQ(sent.subCode, row.subCode) << row.postType;
        EXPECT_EQ(sent.data.value(QStringLiteral("ProductName")).toString(),
                  row.productName ? QStringLiteral("Pellux") : QString())
            << row.postType;
        EXPECT_EQ(rig.channel->messagesOf(2).size(), row.syncStatusReports) << row.postType;
    }
}

TEST_F(QvUpdaterMainControllerTests, UnsentSettingsChangesAreKeptOfflineWhileSignedIn)
{
    controller()._userID = QStringLiteral("u7");
    controller()._loginToken = QStringLiteral("tok");
    controller()._userName = QStringLiteral("ann");
    controller()._isOnline = false;
    for (int postType = 0; postType <= 24; ++postType)
        controller().postDataToPellux({{QStringLiteral("UUID"), QString::number(postType)}}, postType);
    EXPECT_TRUE(rig.cloud->requests.isEmpty());
    EXPECT_TRUE(controller()._hasOffline);
    EXPECT_EQ(rig.journal->lines().filter(QStringLiteral("OfflineData ")),
              (QStringList {QStringLiteral("addToOfflineData 0 ann"), QStringLiteral("addToOfflineData 1 ann"),
                            QStringLiteral("addToDeletedOfflineData 3 ann"), QStringLiteral("addToOfflineData 9 ann"),
                            QStringLiteral("addToOfflineData 13 ann"), QStringLiteral("addToOfflineData 22 ann"),
                            QStringLiteral("addToOfflineData 23 ann")}));
    // No secret goes to the offline data: the replay adds the session's own.
    ASSERT_FALSE(rig.offline->kept.isEmpty());
    for (const QVariantMap &kept : std::as_const(rig.offline->kept)) {
        EXPECT_FALSE(kept.contains(QStringLiteral("ID")));
        EXPECT_FALSE(kept.contains(QStringLiteral("Token")));
    }

    // In offline mode too; signed out nothing is kept.
    rig.journal->clear();
    controller()._isOnline = true;
    rig.offline->offline = true;
    controller().postDataToPellux({{QStringLiteral("UUID"), QStringLiteral("P")}}, 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("addToOfflineData P ann")), 1);
    controller()._isLogin = false;
    controller().postDataToPellux({{QStringLiteral("UUID"), QStringLiteral("P")}}, 1);
    EXPECT_EQ(rig.journal->count(QStringLiteral("addToOfflineData P ann")), 1);
}

TEST_F(QvUpdaterMainControllerTests, SignUpWithoutAllFieldsSendsNothingWhileTheOfflineAccountIsUnset)
{
    QList<QVariantMap> posted;
    const auto id = qv::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("Signals from Main Delegate"), [&posted](const qv::Notification &n) { posted.append(n.userInfo); });
    controller().managePelluxServices({QVariantMap {{QStringLiteral("ID"), QStringLiteral("a@b.c")},
                                                    {QStringLiteral("Password1"), QStringLiteral("pw")}},
                                       2});
    EXPECT_TRUE(rig.cloud->requests.isEmpty());
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].value(QStringLiteral("COP Command Key")).toInt(), 0);
    EXPECT_EQ(posted[0].value(QStringLiteral("ReturnStatus")).toInt(), -1);

    const QVariantMap full {{QStringLiteral("ID"), QStringLiteral("a@b.c")},
                            {QStringLiteral("Password1"), QStringLiteral("pw")},
                            {QStringLiteral("Password2"), QStringLiteral("pw")}};
    controller().managePelluxServices({full, 2});
    ASSERT_EQ(rig.cloud->requests.size(), 1);
    EXPECT_EQ(rig.cloud->requests[0].operation, 2);
    EXPECT_EQ(rig.cloud->requests[0].data, full);
    qv::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST_F(QvUpdaterMainControllerTests, TheOfflineAccountSettingFillsMissingSignUpFields)
{
    qv::UserDefaults defaults(QStringLiteral("com.quorvikhub.QvUpdater"));
    ASSERT_TRUE(defaults.setValue(QStringLiteral("OfflineAccountPassword"), QStringLiteral("setting-pw")));
    const QVariantMap request = controller().userService().createDictionaryForSDK(
        {{QStringLiteral("ID"), QStringLiteral("a@b.c")}, {QStringLiteral("Password1"), QStringLiteral("pw")}});
    (void)defaults.remove(QStringLiteral("OfflineAccountPassword"));
    EXPECT_EQ(request.value(QStringLiteral("Password1")).toString(), QStringLiteral("pw"));
    EXPECT_EQ(request.value(QStringLiteral("Password2")).toString(), QStringLiteral("setting-pw"));
}

TEST_F(QvUpdaterMainControllerTests, LoginNeedsAnIdAndAPassword)
{
    controller().managePelluxServices({QVariantMap {{QStringLiteral("ID"), QStringLiteral("ann")}}, 1});
    EXPECT_EQ(rig.journal->lines().filter(QStringLiteral("loginUsingSDK")).size(), 0);
    controller().managePelluxServices({QVariantMap {{QStringLiteral("ID"), QStringLiteral("ann")},
                                                    {QStringLiteral("Password"), QStringLiteral("pw")},
                                                    {QStringLiteral("Remember Me Value"), true}},
                                       1});
    EXPECT_EQ(rig.journal->count(QStringLiteral("loginUsingSDK ann")), 1);
    EXPECT_TRUE(controller()._rememberMeState);
}

TEST_F(QvUpdaterMainControllerTests, GeneralResultsCopyTheKeysOfTheirCommand)
{
    QList<QVariantMap> posted;
    const auto id = qv::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("Signals from Main Delegate"), [&posted](const qv::Notification &n) { posted.append(n.userInfo); });
    const QVariantMap input {{QStringLiteral("COP Command Key"), 1},
                             {QStringLiteral("ReturnStatus"), 1},
                             {QStringLiteral("Post Command Message Key"), QStringLiteral("m")},
                             {QStringLiteral("Post Data Key"), QStringLiteral("d")}};
    controller().postGeneralError(0, input);
    QVariantMap zero = input;
    zero.insert(QStringLiteral("COP Command Key"), 0);
    controller().postGeneralError(1, zero);
    QVariantMap other = input;
    other.insert(QStringLiteral("COP Command Key"), 9);
    controller().postGeneralError(2, other);
    controller().postGeneralError(3, input);
    ASSERT_EQ(posted.size(), 3);
    EXPECT_EQ(posted[0], input);
    EXPECT_FALSE(posted[1].contains(QStringLiteral("Post Data Key")));
    EXPECT_EQ(posted[2], (QVariantMap {{QStringLiteral("Post Command Message Key"), QStringLiteral("m")}}));
    qv::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST_F(QvUpdaterMainControllerTests, SleepWakeAndPowerOff)
{
    rig.power->wake();
    rig.power->wake();
    EXPECT_EQ(rig.journal->count(QStringLiteral("startListen")), 1);
    EXPECT_TRUE(controller().hasDeviceDetection());
    rig.power->sleep();
    EXPECT_FALSE(controller().hasDeviceDetection());
    EXPECT_EQ(rig.journal->count(QStringLiteral("stopReachabilityNotifier")), 1);

    controller()._rememberMeState = true;
    rig.power->powerOff();
    EXPECT_EQ(rig.journal->count(QStringLiteral("directSwitchToUser QV_DEFAULT_USER")), 0);
    controller()._rememberMeState = false;
    rig.power->powerOff();
    EXPECT_EQ(rig.journal->count(QStringLiteral("directSwitchToUser QV_DEFAULT_USER")), 1);
}

TEST_F(QvUpdaterMainControllerTests, UIActionsBecomeTheirOperations)
{
    const QVariantMap login {{QStringLiteral("ID"), QStringLiteral("ann@example.com")},
                             {QStringLiteral("Password"), QStringLiteral("pw")}};
    rig.delegate->actionFromUI(1, login);
    EXPECT_TRUE(controller()._didLogin);
    EXPECT_EQ(rig.journal->count(QStringLiteral("loginUsingSDK ann@example.com")), 1);

    rig.delegate->actionFromUI(2, QVariant()); // no data: nothing goes out
    EXPECT_EQ(rig.journal->count(QStringLiteral("logoutUserFromServer")), 0);
    rig.delegate->actionFromUI(2, QVariantMap {});
    EXPECT_EQ(rig.journal->count(QStringLiteral("logoutUserFromServer")), 1);

    rig.delegate->actionFromUI(0, QVariantMap {{QStringLiteral("ID"), QStringLiteral("a@b.c")},
                                               {QStringLiteral("Password1"), QStringLiteral("pw")},
                                               {QStringLiteral("Password2"), QStringLiteral("pw")}});
    rig.delegate->actionFromUI(3, QVariantMap {{QStringLiteral("Device Product ID"), 5}});
    rig.delegate->actionFromUI(5, QVariantMap {{QStringLiteral("Device Product ID"), 5}}); // not an action
    UpdaterControllerRig::drainMainQueue();
    ASSERT_EQ(rig.cloud->requests.size(), 2);
    EXPECT_EQ(rig.cloud->requests[0].operation, 2);
    EXPECT_EQ(rig.cloud->requests[1].operation, 4);
    EXPECT_EQ(rig.cloud->requests[1].subCode, 103);

    rig.delegate->actionFromUI(17, QVariant());
    ASSERT_EQ(rig.started.size(), 1);
    EXPECT_TRUE(rig.started[0].first.endsWith(QStringLiteral("QvRelaunch")));
}

} // namespace
} // namespace QvUpdaterMainControllerTests
