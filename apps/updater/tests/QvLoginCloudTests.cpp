// The login window against the test cloud service: the updater's own
// delegate, main controller and storage client, the test keyring, and the
// recording store, sync and configurator channel.
#include "apps/updater/tests/UpdaterControllerRig.h"

#include "Common/tests/QvKeychainTestSupport.h"
#include "apps/updater/LoginResources/QvAccountLockedViewController.h"
#include "apps/updater/LoginResources/QvLoginNavigationController.h"
#include "apps/updater/LoginResources/QvLoginViewController.h"
#include "apps/updater/LoginResources/QvProgressViewController.h"
#include "apps/updater/LoginResources/QvStatusItem.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextField.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "testing/cloud-server/CloudClientSettings.h"
#include "testing/cloud-server/CloudServerProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace QvLoginCloudTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

const QString kUser = QStringLiteral("ann@example.com");
const QString kPassword = QStringLiteral("s3crët pass");
const QString kLockedUser = QStringLiteral("bob@example.com");

bool waitFor(const std::function<bool()> &condition, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

class QvLoginCloudTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qv::testing::secretServiceRuns())
            GTEST_SKIP() << "no Secret Service on the session bus";
        ASSERT_TRUE(preferences.isValid());
        qputenv("QV_PREFERENCES_DIR", preferences.path().toLocal8Bit());
        const QByteArray seed = R"({"accounts": [{"ID": "ann@example.com", "Password": ")" + kPassword.toUtf8()
                                + R"("}, {"ID": "bob@example.com", "Password": "pw-of-bob", "locked": true}]})";
        ASSERT_EQ(server.start(seed), std::nullopt);
        ASSERT_TRUE(qv::cloudserver::pointCloudClientAt(server));
        UpdaterControllerRig::Options options = UpdaterControllerRig::plain();
        options.storageClient = true;
        rig = std::make_unique<UpdaterControllerRig>(options);
        rig->delegate->applicationDidFinishLaunching();
        UpdaterControllerRig::drainMainQueue();
        ASSERT_TRUE(rig->delegate->navigationController());
        rig->delegate->showLoginUI();
    }
    void TearDown() override
    {
        rig.reset();
        qunsetenv("QV_PREFERENCES_DIR");
    }
    QvLoginNavigationController &navigation() { return *rig->delegate->navigationController(); }
    QvLoginViewController &signIn() { return *navigation().loginViewController(); }
    void typeAndLogin(const QString &user, const QString &password)
    {
        signIn()._txtUserEmail->setStringValue(user);
        signIn()._txtUserPass->setStringValue(password);
        signIn().controlTextDidChange();
        ASSERT_TRUE(signIn()._btnLogin->isEnabled());
        QTest::mouseClick(signIn()._btnLogin, Qt::LeftButton, {}, signIn()._btnLogin->rect().center());
    }

    QTemporaryDir preferences;
    qv::cloudserver::CloudServerProcess server;
    std::unique_ptr<UpdaterControllerRig> rig;
};

TEST_F(QvLoginCloudTests, AGoodSignInVerifiesBehindTheProgressViewThenHidesTheWindowAndTellsTheConfigurator)
{
    ASSERT_TRUE(rig->delegate->window()->isVisible());
    typeAndLogin(kUser, kPassword);
    ASSERT_TRUE(navigation().progressViewController());
    EXPECT_EQ(navigation().currentView(), navigation().progressViewController()->view());
    EXPECT_EQ(navigation().progressViewController()->progressMessage(), QStringLiteral("VERIFYING YOUR ACCOUNT . . ."));

    ASSERT_TRUE(waitFor([this] { return !rig->delegate->window()->isVisible(); }));
    EXPECT_TRUE(rig->core->_isLogin);
    EXPECT_FALSE(rig->core->_loginToken.isEmpty());
    EXPECT_EQ(navigation().statusItem()->toolTip(), QStringLiteral("Quorvik Velmora Configuration logged in as ") + kUser);
    EXPECT_TRUE(navigation().mNeedToLaunchConfigApp);

    // The configurator's question for the account is answered with the user.
    rig->core->getUserInfo();
    ASSERT_FALSE(rig->channel->messagesOf(0).isEmpty());
    const QVariantMap answer = rig->channel->messagesOf(0).last();
    EXPECT_TRUE(answer.value(QStringLiteral("PELLUX_USER_IS_LOGIN")).toBool());
    EXPECT_EQ(answer.value(QStringLiteral("PELLUX_LOGIN_USERNAME")).toString(), kUser);
}

TEST_F(QvLoginCloudTests, AWrongPasswordComesBackToTheSignInViewAndALockedAccountToTheLockedView)
{
    typeAndLogin(kUser, QStringLiteral("not the password"));
    ASSERT_TRUE(waitFor([this] { return !signIn()._txtLoginStatus->text().isEmpty(); }));
    EXPECT_EQ(navigation().currentView(), signIn().view());
    EXPECT_TRUE(rig->delegate->window()->isVisible());
    EXPECT_FALSE(rig->core->_isLogin);

    typeAndLogin(kLockedUser, QStringLiteral("pw-of-bob"));
    ASSERT_TRUE(waitFor([this] {
        return navigation().accountLockedViewController()
               && navigation().currentView() == navigation().accountLockedViewController()->view();
    }));
    QTest::mouseClick(navigation().accountLockedViewController()->_btnTryAgainLater, Qt::LeftButton);
    EXPECT_EQ(navigation().currentView(), signIn().view());
}

} // namespace
} // namespace QvLoginCloudTests
