#include "Common/QvKeychainServices.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>

#include <qt6keychain/keychain.h>

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr auto kOtherService = "QV_TEST_OTHER_SERVICE";

// Runs a qtkeychain job to its end: its error.
QKeychain::Error finish(QKeychain::Job &job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    return job.error();
}

QKeychain::Error write(const QString &service, const QString &account, const QString &password)
{
    QKeychain::WritePasswordJob job(service);
    job.setKey(account);
    job.setTextData(password);
    return finish(job);
}

QKeychain::Error read(const QString &service, const QString &account)
{
    QKeychain::ReadPasswordJob job(service);
    job.setKey(account);
    return finish(job);
}

// The test keyring that scripts/test starts on the private session bus.
class QvKeychainServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto *bus = QDBusConnection::sessionBus().interface();
        if (!bus || !bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")))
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
    ASSERT_EQ(write(service, "ada@example.com", "first secret"), QKeychain::NoError);
    ASSERT_EQ(write(service, "bob@example.com", "second secret"), QKeychain::NoError);
    ASSERT_EQ(write(kOtherService, "ada@example.com", "kept"), QKeychain::NoError);

    EXPECT_EQ(QvKeychainServices().deleteAllItems(), KeychainResult::Deleted);

    EXPECT_EQ(read(service, "ada@example.com"), QKeychain::EntryNotFound);
    EXPECT_EQ(read(service, "bob@example.com"), QKeychain::EntryNotFound);
    EXPECT_EQ(read(kOtherService, "ada@example.com"), QKeychain::NoError);
}

TEST_F(QvKeychainServicesTest, NoItemIsNotFound)
{
    EXPECT_EQ(QvKeychainServices().deleteAllItems(), KeychainResult::NotFound);
}

} // namespace
} // namespace qv
