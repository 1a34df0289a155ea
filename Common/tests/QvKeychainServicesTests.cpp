#include "Common/QvKeychainServices.h"

#include "Common/tests/QvKeychainTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr auto kOtherService = "QV_TEST_OTHER_SERVICE";

using testing::readKeychainItem;
using testing::writeKeychainItem;

// The test keyring that scripts/test starts on the private session bus.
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
        (void)QvKeychainServices(QString::fromLatin1(kOtherService)).deleteAllItems();
        (void)QvKeychainServices().deleteAllItems();
    }
};

TEST_F(QvKeychainServicesTest, DeletesEveryAccountOfTheServiceAndNothingElse)
{
    const QString service = QvKeychainServices::serviceName();
    ASSERT_EQ(service, "QUORVIK_KEYCHAIN_SERVICE");
    ASSERT_EQ(writeKeychainItem(service, "ada@example.com", "first secret"), QKeychain::NoError);
    ASSERT_EQ(writeKeychainItem(service, "bob@example.com", "second secret"), QKeychain::NoError);
    ASSERT_EQ(writeKeychainItem(kOtherService, "ada@example.com", "kept"), QKeychain::NoError);

    EXPECT_EQ(QvKeychainServices().deleteAllItems(), KeychainResult::Deleted);

    EXPECT_EQ(readKeychainItem(service, "ada@example.com"), QKeychain::EntryNotFound);
    EXPECT_EQ(readKeychainItem(service, "bob@example.com"), QKeychain::EntryNotFound);
    EXPECT_EQ(readKeychainItem(kOtherService, "ada@example.com"), QKeychain::NoError);
}

TEST_F(QvKeychainServicesTest, NoItemIsNotFound)
{
    EXPECT_EQ(QvKeychainServices().deleteAllItems(), KeychainResult::NotFound);
}

} // namespace
} // namespace qv
