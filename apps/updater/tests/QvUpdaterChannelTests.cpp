// The configurator channel end to end: the main controller with the channel
// over the session bus, and QvConfiguratorChannel playing the configurator
// (under a bus name of this test, so that test processes never share one).
#include "apps/updater/tests/ConfiguratorChannelProcess.h"
#include "apps/updater/tests/UpdaterControllerRig.h"

#include "apps/updater/UtilityClasses/QvUpdaterStrings.h"
#include "platform/foundation/DistributedNotificationCenter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace QvUpdaterChannelTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

const QString kUser = QStringLiteral("ann@example.com");

QString configuratorName()
{
    return QStringLiteral("com.quorvikhub.QuorvikVelmora.test%1").arg(QCoreApplication::applicationPid());
}

// A configurator holding its name, and a process that holds none.
class Channel : public ConfiguratorChannelProcess
{
public:
    explicit Channel(bool holdsName)
        : ConfiguratorChannelProcess(holdsName ? configuratorName() : QString())
    {
    }
};

class QvUpdaterChannelTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qv::DistributedNotificationCenter::defaultCenter().isConnected()) << "needs a session bus";
        rig.delegate->applicationDidFinishLaunching();
        controller()._userName = kUser;
        controller()._userPassword = QStringLiteral("pw");
        controller()._userID = QStringLiteral("u7");
        controller()._loginToken = QStringLiteral("tok");
        controller()._isLogin = true;
        rig.offline->lastSync = 1700000000;
        ASSERT_TRUE(configurator.ready());
        ASSERT_TRUE(bystander.ready());
    }
    QvUpdaterMainController &controller() { return *rig.core; }

    static UpdaterControllerRig::Options options()
    {
        UpdaterControllerRig::Options options = UpdaterControllerRig::plain();
        options.channelBusName = configuratorName();
        return options;
    }
    UpdaterControllerRig rig {options()};
    Channel configurator {true};
    Channel bystander {false};
};

TEST_F(QvUpdaterChannelTests, TheLoginStateGoesToTheConfiguratorAlone)
{
    configurator.post({{QStringLiteral("PELLUX_UI_OPERATION"), 3}});
    ASSERT_TRUE(configurator.waitFor([this] { return configurator.answers.size() >= 2; }));
    EXPECT_EQ(configurator.operations(), (QList<int> {2, 0}));
    EXPECT_EQ(configurator.answers[1].value(QStringLiteral("PELLUX_LOGIN_USERNAME")).toString(), kUser);
    EXPECT_TRUE(configurator.answers[1].value(QStringLiteral("PELLUX_USER_IS_LOGIN")).toBool());
    bystander.settle();
    EXPECT_TRUE(bystander.answers.isEmpty());
}

TEST_F(QvUpdaterChannelTests, AWrongOldPasswordIsAnsweredWithItsMessage)
{
    configurator.post({{QStringLiteral("PELLUX_UI_OPERATION"), 2},
                       {QStringLiteral("PELLUX_OLD_PASSWORD"), QStringLiteral("wrong")},
                       {QStringLiteral("PELLUX_NEW_PASSWORD"), QStringLiteral("n")},
                       {QStringLiteral("PELLUX_CONFIRM_NEW_PASSWORD"), QStringLiteral("n")}});
    ASSERT_TRUE(configurator.waitFor([this] { return !configurator.answers.isEmpty(); }));
    EXPECT_EQ(configurator.answers[0],
              (QVariantMap {{QStringLiteral("PELLUX_UI_OPERATION"), 1},
                            {QStringLiteral("PELLUX_CHANGE_USER_STATUS"),
                             QvUpdaterStrings::localizedString(QStringLiteral("lkeyInvalidChangePass"))}}));
    EXPECT_TRUE(rig.cloud->requests.isEmpty());
}

TEST_F(QvUpdaterChannelTests, GoingOfflineAnswersTheConnectivityWithTheLastSync)
{
    configurator.post({{QStringLiteral("PELLUX_UI_OPERATION"), 20}, {QStringLiteral("shouldGoOffline"), true}});
    ASSERT_TRUE(configurator.waitFor([this] { return !configurator.answers.isEmpty(); }));
    const QVariantMap answer = configurator.answers[0];
    EXPECT_EQ(answer.value(QStringLiteral("PELLUX_UI_OPERATION")).toInt(), 2);
    EXPECT_TRUE(answer.value(QStringLiteral("shouldGoOffline")).toBool());
    EXPECT_EQ(answer.value(QStringLiteral("PELLUX_SYNC_STATUS")).toInt(), 1);
    EXPECT_EQ(answer.value(QStringLiteral("lastSyncTimestamp")).toDouble(), 1700000000.0);
    EXPECT_TRUE(rig.offline->offline);
    EXPECT_EQ(rig.journal->count(QStringLiteral("setInitiatedByUser 1")), 1);
}

TEST_F(QvUpdaterChannelTests, MessagesFromAProcessThatDoesNotOwnTheNameChangeNothing)
{
    bystander.post({{QStringLiteral("PELLUX_UI_OPERATION"), 20}, {QStringLiteral("shouldGoOffline"), true}});
    bystander.post({{QStringLiteral("PELLUX_UI_OPERATION"), 2},
                    {QStringLiteral("PELLUX_OLD_PASSWORD"), QStringLiteral("pw")},
                    {QStringLiteral("PELLUX_NEW_PASSWORD"), QStringLiteral("taken")},
                    {QStringLiteral("PELLUX_CONFIRM_NEW_PASSWORD"), QStringLiteral("taken")}});
    bystander.post({{QStringLiteral("PELLUX_UI_OPERATION"), 1}});
    bystander.post({{QStringLiteral("PELLUX_UI_OPERATION"), 3}});
    configurator.settle();
    bystander.settle();
    EXPECT_FALSE(rig.offline->offline);
    EXPECT_TRUE(controller()._isLogin);
    EXPECT_TRUE(rig.cloud->requests.isEmpty());
    EXPECT_TRUE(configurator.answers.isEmpty());
    EXPECT_TRUE(bystander.answers.isEmpty());
}

TEST_F(QvUpdaterChannelTests, IgnoredOperationsAnswerNothingAndConnectivityIsAnsweredForFiveAndTwentyOne)
{
    for (int operation : {12, 17, 18, 30, -1})
        configurator.post({{QStringLiteral("PELLUX_UI_OPERATION"), operation}});
    configurator.post({{QStringLiteral("PELLUX_UI_OPERATION"), 20}}); // without "shouldGoOffline"
    configurator.post({{QStringLiteral("NOT_AN_OPERATION"), 3}});
    configurator.settle();
    EXPECT_TRUE(configurator.answers.isEmpty());
    EXPECT_FALSE(rig.offline->offline);

    configurator.post({{QStringLiteral("PELLUX_UI_OPERATION"), 5}});
    configurator.post({{QStringLiteral("PELLUX_UI_OPERATION"), 21}});
    ASSERT_TRUE(configurator.waitFor([this] { return configurator.answers.size() >= 2; }));
    EXPECT_EQ(configurator.operations(), (QList<int> {2, 2}));

    // Going offline while already offline leaves the mark of who asked alone.
    rig.offline->offline = true;
    rig.journal->clear();
    configurator.post({{QStringLiteral("PELLUX_UI_OPERATION"), 20}, {QStringLiteral("shouldGoOffline"), true}});
    ASSERT_TRUE(configurator.waitFor([this] { return configurator.answers.size() >= 3; }));
    EXPECT_EQ(rig.journal->lines().filter(QStringLiteral("setInitiatedByUser")), QStringList {});
}

} // namespace
} // namespace QvUpdaterChannelTests
