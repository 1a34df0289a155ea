// The session against the test cloud service and the test keyring: the
// storage client, the Secret Service and the login-status file are real;
// the store, sync and channel are the recording fakes.
#include "apps/updater/tests/UpdaterControllerRig.h"

#include "Common/tests/QvKeychainTestSupport.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "testing/cloud-server/CloudClientSettings.h"
#include "testing/cloud-server/CloudServerProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace QvUpdaterCloudSessionTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

const QString kUser = QStringLiteral("ann@example.com");
const QString kPassword = QStringLiteral("s3crët ✓ pass");
const QString kNewPassword = QStringLiteral("nëw päss ✓");

bool waitFor(const std::function<bool()> &condition, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// The test service with one account, the updater's cloud settings pointed
// at it, in a preferences folder of the test's own.
class QvUpdaterCloudSessionTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qv::testing::secretServiceRuns())
            GTEST_SKIP() << "no Secret Service on the session bus";
        ASSERT_TRUE(preferences.isValid());
        qputenv("QV_PREFERENCES_DIR", preferences.path().toLocal8Bit());
        const QByteArray seed = R"({"accounts": [{"ID": "ann@example.com", "Password": ")" + kPassword.toUtf8()
                                + R"("}]})";
        ASSERT_EQ(server.start(seed), std::nullopt);
        ASSERT_TRUE(qv::cloudserver::pointCloudClientAt(server, qv::cloudserver::FeedbackHost::TheService));
    }
    void TearDown() override
    {
        rig.reset();
        qunsetenv("QV_PREFERENCES_DIR");
    }
    void makeRig(const QString &lastUser = {})
    {
        UpdaterControllerRig::Options options = UpdaterControllerRig::plain();
        options.storageClient = true;
        options.lastUser = lastUser;
        rig = std::make_unique<UpdaterControllerRig>(options);
    }
    QvUpdaterMainController &controller() { return *rig->core; }
    [[nodiscard]] int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const QJsonObject &entry : server.logEntries())
            count += entry.value(QStringLiteral("path")).toString() == path ? 1 : 0;
        return count;
    }
    static bool statusFileSays(bool loggedIn)
    {
        const QVariantMap status = qv::PropertyList::readFile(QvUpdaterAppDelegate::loginStatusFilePath()).toMap();
        return status.contains(QStringLiteral("IsUserLoggedIn"))
               && status.value(QStringLiteral("IsUserLoggedIn")).toBool() == loggedIn;
    }
    QString storedPassword() const
    {
        int status = 0;
        return qv::QvKeychainServices(rig->keychainService).GetCurrentCredentials(kUser, status);
    }
    void signIn()
    {
        controller().managePelluxServices({QVariantMap {{QStringLiteral("ID"), kUser},
                                                        {QStringLiteral("Password"), kPassword}},
                                           1});
        ASSERT_TRUE(waitFor([this] { return controller()._isLogin && !controller()._loginToken.isEmpty(); }));
    }

    QTemporaryDir preferences;
    qv::cloudserver::CloudServerProcess server;
    std::unique_ptr<UpdaterControllerRig> rig;
};

TEST_F(QvUpdaterCloudSessionTests, ARememberedAccountSignsInOnceKeepsItsNewPasswordAndLeavesTheKeychainAtSignOut)
{
    makeRig(kUser);
    ASSERT_EQ(qv::testing::writeKeychainItem(rig->keychainService, kUser, kPassword), QKeychain::NoError);
    rig->delegate->applicationDidFinishLaunching();
    EXPECT_TRUE(controller()._isLogin);
    EXPECT_TRUE(controller()._rememberMeState);
    EXPECT_TRUE(statusFileSays(false));
    ASSERT_TRUE(waitFor([] { return statusFileSays(true); }));
    ASSERT_TRUE(waitFor([this] { return !controller()._loginToken.isEmpty(); }));
    EXPECT_EQ(requestsTo(QStringLiteral("/1/login/get")), 1);
    EXPECT_EQ(storedPassword(), kPassword);

    // A password change through the configurator's operation 2.
    controller().changeUserPassword({{QStringLiteral("PELLUX_OLD_PASSWORD"), kPassword},
                                     {QStringLiteral("PELLUX_NEW_PASSWORD"), kNewPassword},
                                     {QStringLiteral("PELLUX_CONFIRM_NEW_PASSWORD"), kNewPassword}});
    ASSERT_TRUE(waitFor([this] { return !rig->channel->messagesOf(1).isEmpty(); }));
    EXPECT_EQ(rig->channel->messagesOf(1).last().value(QStringLiteral("PELLUX_CHANGE_USER_STATUS")).toString(),
              QStringLiteral("CHANGE PASSWORD IS SUCCESSFUL"));
    EXPECT_EQ(storedPassword(), kNewPassword);

    controller().logoutUserFromServer();
    ASSERT_TRUE(waitFor([this] { return !controller()._isLogin; }));
    EXPECT_EQ(qv::testing::readKeychainItem(rig->keychainService, kUser), QKeychain::EntryNotFound);
    EXPECT_TRUE(statusFileSays(false));
}

TEST_F(QvUpdaterCloudSessionTests, TheRegistrationListIsAnsweredAsOperation17)
{
    makeRig();
    rig->delegate->applicationDidFinishLaunching();
    signIn();
    controller().getAllRegisteredDevices({{QStringLiteral("PELLUX_UI_OPERATION"), 27}});
    ASSERT_TRUE(waitFor([this] { return !rig->channel->messagesOf(17).isEmpty(); }));
    const QVariantMap answer = rig->channel->messagesOf(17).last();
    EXPECT_EQ(answer.value(QStringLiteral("GetWarrantyRegistration-Data")).toMap().value(QStringLiteral("Operation")),
              25);
    EXPECT_EQ(requestsTo(QStringLiteral("/1/register/get")), 1);
}

TEST_F(QvUpdaterCloudSessionTests, FeedbackReachesTheServiceWithTheConfiguratorsLogArchive)
{
    makeRig();
    rig->delegate->applicationDidFinishLaunching();
    signIn();
    const QString logs = qv::Paths::makeWorkingFolder(QStringLiteral("Velmora_Logs"));
    ASSERT_FALSE(logs.isEmpty());
    const QString archive = logs + QStringLiteral("/Velmora_Logs.zip");
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PK\x03\x04 the configurator's logs");
    file.close();

    controller().sendUserFeedbackWithInfo(
        {{QStringLiteral("userInfo"), QVariantMap {{QStringLiteral("title"), QStringLiteral("Keys")},
                                                   {QStringLiteral("fileAttachment"), archive}}}});
    ASSERT_TRUE(waitFor([this] { return !rig->channel->messagesOf(13).isEmpty(); }));
    QByteArray body;
    for (const QJsonObject &entry : server.logEntries())
        if (entry.value(QStringLiteral("path")).toString() == u"/report/submit")
            body = entry.contains(QStringLiteral("bodyBase64"))
                ? QByteArray::fromBase64(entry.value(QStringLiteral("bodyBase64")).toString().toLatin1())
                : entry.value(QStringLiteral("body")).toString().toUtf8();
    EXPECT_TRUE(body.contains("the configurator's logs"));
    EXPECT_TRUE(body.contains("Velmora_Logs.zip"));
    QDir(logs).removeRecursively();
}

} // namespace
} // namespace QvUpdaterCloudSessionTests
