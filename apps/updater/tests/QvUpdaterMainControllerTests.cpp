// The main controller's numbered operations, account services, general
// results and power events, over the recording fakes.
#include "apps/updater/tests/UpdaterControllerRig.h"

#include "Common/QvVendorID.h"
#include "apps/updater/Services/QvUserService.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

using namespace qv::updater;
using namespace qv::updater::testing;

namespace {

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

} // namespace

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
    controller().postDataToPellux({}, 2); // a settings type: not the core's to send
    EXPECT_EQ(rig.cloud->requests.size(), 1);
    controller().postDataToPellux({}, 15);
    EXPECT_EQ(rig.cloud->requests.last().operation, 23);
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
