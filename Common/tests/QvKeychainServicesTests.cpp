#include "Common/QvKeychainServices.h"

#include "Common/tests/QvKeychainTestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::readKeychainItem;
using testing::writeKeychainItem;

// The test keyring that scripts/test starts on the private session bus. The
// services are this test process's own: tests in other processes delete
// every item of the suite's service while these run.
class QvKeychainServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testing::secretServiceRuns())
            GTEST_SKIP() << "no Secret Service on the session bus";
    }
    void TearDown() override
    {
        (void)QvKeychainServices(otherService).deleteAllItems();
        (void)QvKeychainServices(service).deleteAllItems();
    }
    const QString service = QStringLiteral("QV_TEST_SERVICE_%1").arg(QCoreApplication::applicationPid());
    const QString otherService = QStringLiteral("QV_TEST_OTHER_SERVICE_%1").arg(QCoreApplication::applicationPid());
};

TEST(QvKeychainServicesName, TheSuitesServiceIsTheDefault)
{
    EXPECT_EQ(QvKeychainServices::serviceName(), "QUORVIK_KEYCHAIN_SERVICE");
}

TEST_F(QvKeychainServicesTest, DeletesEveryAccountOfTheServiceAndNothingElse)
{
    ASSERT_EQ(writeKeychainItem(service, "ada@example.com", "first secret"), QKeychain::NoError);
    ASSERT_EQ(writeKeychainItem(service, "bob@example.com", "second secret"), QKeychain::NoError);
    ASSERT_EQ(writeKeychainItem(otherService, "ada@example.com", "kept"), QKeychain::NoError);

    EXPECT_EQ(QvKeychainServices(service).deleteAllItems(), KeychainResult::Deleted);

    EXPECT_EQ(readKeychainItem(service, "ada@example.com"), QKeychain::EntryNotFound);
    EXPECT_EQ(readKeychainItem(service, "bob@example.com"), QKeychain::EntryNotFound);
    EXPECT_EQ(readKeychainItem(otherService, "ada@example.com"), QKeychain::NoError);
}

TEST_F(QvKeychainServicesTest, NoItemIsNotFound)
{
    EXPECT_EQ(QvKeychainServices(service).deleteAllItems(), KeychainResult::NotFound);
}

} // namespace
} // namespace qv

namespace qv {
namespace {

class QvKeychainCredentialsTest : public QvKeychainServicesTest
{
protected:
    QvKeychainServices keychainOfTest() const { return QvKeychainServices(service); }
};

TEST_F(QvKeychainCredentialsTest, APasswordOutsideAsciiIsStoredAndReadBackWhole)
{
    const QString password = QStringLiteral("päss wörd ✓ 密码");
    QvKeychainServices writer = keychainOfTest();
    ASSERT_EQ(writer.AddCredentials(QStringLiteral("ann@example.com"), password), QvKeychainServices::kSuccess);
    EXPECT_EQ(writer._keychainItemRef(), QStringLiteral("ann@example.com"));

    QvKeychainServices reader = keychainOfTest();
    int status = 0;
    EXPECT_EQ(reader.GetCurrentCredentials(QStringLiteral("ann@example.com"), status), password);
    EXPECT_EQ(status, QvKeychainServices::kFound);
    EXPECT_EQ(reader._keychainItemRef(), QStringLiteral("ann@example.com"));
}

TEST_F(QvKeychainCredentialsTest, AMissingItemIsStatusOneAndHeldItemsAreNotAddedTwice)
{
    QvKeychainServices keychain = keychainOfTest();
    int status = 0;
    EXPECT_TRUE(keychain.GetCurrentCredentials(QStringLiteral("nobody@example.com"), status).isEmpty());
    EXPECT_EQ(status, QvKeychainServices::kNotFound);
    EXPECT_TRUE(keychain._keychainItemRef().isEmpty());
    EXPECT_EQ(keychain.DeleteCurrentCredentials(), QvKeychainServices::kFailure); // holds none

    ASSERT_EQ(keychain.AddCredentials(QStringLiteral("ann@example.com"), QStringLiteral("one")),
              QvKeychainServices::kSuccess);
    EXPECT_EQ(keychain.AddCredentials(QStringLiteral("bob@example.com"), QStringLiteral("two")),
              QvKeychainServices::kFailure);
    EXPECT_EQ(readKeychainItem(service, "bob@example.com"), QKeychain::EntryNotFound);
    EXPECT_EQ(keychain.DeleteCurrentCredentials(), QvKeychainServices::kSuccess);
    EXPECT_EQ(readKeychainItem(service, "ann@example.com"), QKeychain::EntryNotFound);
}

TEST_F(QvKeychainCredentialsTest, WritingAnAccountReplacesAnItemOfAnEarlierRun)
{
    ASSERT_EQ(writeKeychainItem(service, "ann@example.com", "stale"), QKeychain::NoError);
    QvKeychainServices keychain = keychainOfTest(); // a new run: it holds no item
    ASSERT_EQ(keychain.AddCredentials(QStringLiteral("ann@example.com"), QStringLiteral("fresh")),
              QvKeychainServices::kSuccess);
    int status = 0;
    EXPECT_EQ(keychainOfTest().GetCurrentCredentials(QStringLiteral("ann@example.com"), status),
              QStringLiteral("fresh"));
}

} // namespace
} // namespace qv
