// The account, profile, macro and settings services against the test
// cloud service over HTTPS: what a caller stores comes back as it was, and
// the settings list fetches each item's Data from the service.
#include "frameworks/storage-sdk/tests/CloudClientFixture.h"

#include <QJsonObject>

namespace qv::sdk {
namespace {

using namespace std::chrono_literals;

constexpr char kAccounts[] = R"({"accounts": [{"ID": "ann@example.com", "Password": "s3cret pass"}]})";

class CloudServicesTest : public CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        startServer(kAccounts);
        client = QvStorageSDKInterface::init();
        client->SetDelegate(&recorder);
    }

    // Sends a request and gives its reply.
    QVariantMap ask(void (QvStorageSDKInterface::*method)(const QVariantMap &), const QVariantMap &request)
    {
        recorder.replies.clear();
        (client.get()->*method)(request);
        EXPECT_TRUE(waitForReplies(recorder, 1));
        return recorder.replies.empty() ? QVariantMap {} : recorder.replies.front().reply;
    }

    // Signs ann in; the ID and Token of her session.
    QVariantMap signIn(const QString &login = u"ann@example.com"_qs, const QString &password = u"s3cret pass"_qs)
    {
        const QVariantMap reply = ask(&QvStorageSDKInterface::LoginWithCredentials,
                                      {{u"ID"_qs, login}, {u"Password"_qs, password}});
        EXPECT_EQ(reply.value(u"Login-Status"_qs), u"1"_qs);
        return {{u"ID"_qs, reply.value(u"ID"_qs)}, {u"Token"_qs, reply.value(u"Token"_qs)}};
    }

    int dataFetches() const
    {
        int count = 0;
        for (const QJsonObject &entry : server.logEntries())
            count += entry.value(u"path"_qs).toString() == u"/1/settingdata"_qs ? 1 : 0;
        return count;
    }

    ReplyRecorder recorder;
    std::unique_ptr<QvStorageSDKInterface> client;
};

TEST_F(CloudServicesTest, AnAccountSignsUpUpdatesReadsItsDetailsAndSignsOut)
{
    using I = QvStorageSDKInterface;
    QVariantMap reply = ask(&I::CreateNewUserWithInfo, {{u"ID"_qs, u"cat@example.com"_qs},
                                                       {u"Password1"_qs, u"pw 1"_qs}, {u"Password2"_qs, u"pw 1"_qs}});
    EXPECT_EQ(reply.value(u"Registration-Status"_qs), u"0"_qs);
    reply = ask(&I::CreateNewUserWithInfo, {{u"ID"_qs, u"cat@example.com"_qs}, {u"Password1"_qs, u"pw 1"_qs},
                                            {u"Password2"_qs, u"pw 1"_qs}});
    EXPECT_EQ(reply.value(u"Registration-Status"_qs), u"2003"_qs);
    EXPECT_TRUE(reply.contains(u"Message"_qs));

    QVariantMap session = signIn(u"cat@example.com"_qs, u"pw 1"_qs);
    QVariantMap update = session;
    update.insert({{u"FirstName"_qs, u"Cat"_qs}, {u"City"_qs, u"Bergen"_qs}});
    reply = ask(&I::UpdateUserWithInfo, update);
    EXPECT_EQ(reply.value(u"UpdateUser-Status"_qs), u"0"_qs);
    EXPECT_EQ(reply.value(u"GetUser-Status"_qs), u"0"_qs);

    reply = ask(&I::GetUserWithInfo, session);
    EXPECT_EQ(reply.value(u"GetUser-Status"_qs), u"0"_qs);
    const QVariantMap fields = reply.value(u"Contents"_qs).toMap();
    EXPECT_EQ(fields.size(), 17);
    EXPECT_EQ(fields.value(u"FirstName"_qs), u"Cat"_qs);
    EXPECT_EQ(fields.value(u"City"_qs), u"Bergen"_qs);
    EXPECT_EQ(fields.value(u"LoginID"_qs), u"cat@example.com"_qs);
    EXPECT_EQ(fields.value(u"Zipcode"_qs), u""_qs);

    QVariantMap change = session;
    change.insert({{u"Password"_qs, u"wrong"_qs}, {u"Password1"_qs, u"pw 2"_qs}, {u"Password2"_qs, u"pw 2"_qs}});
    reply = ask(&I::UpdateUserWithInfo, change);
    EXPECT_EQ(reply.value(u"UpdateUser-Status"_qs), u"2005"_qs);
    EXPECT_FALSE(reply.contains(u"Message"_qs));
    EXPECT_EQ(reply.value(u"GetUser-Status"_qs), u"2"_qs);
    change.insert(u"Password"_qs, u"pw 1"_qs);
    EXPECT_EQ(ask(&I::UpdateUserWithInfo, change).value(u"UpdateUser-Status"_qs), u"0"_qs);
    signIn(u"cat@example.com"_qs, u"pw 2"_qs);

    EXPECT_EQ(ask(&I::LogoutWithCredentials, session).value(u"Logout-Status"_qs), u"0"_qs);
    // The token is gone: the error Errno itself comes back.
    EXPECT_EQ(ask(&I::LogoutWithCredentials, session).value(u"Logout-Status"_qs), u"2"_qs);
    EXPECT_EQ(ask(&I::GetUserWithInfo, session).value(u"Contents"_qs).toMap().value(u"City"_qs), u""_qs);
}

struct ListKind
{
    void (QvStorageSDKInterface::*download)(const QVariantMap &);
    void (QvStorageSDKInterface::*upload)(const QVariantMap &);
    void (QvStorageSDKInterface::*remove)(const QVariantMap &);
    const char *nameKey;
    const char *statusKey;
};

class ListKindTest : public CloudServicesTest, public ::testing::WithParamInterface<ListKind>
{
};

TEST_P(ListKindTest, WhatIsUploadedDownloadsAsTheSameDictionaries)
{
    const ListKind &kind = GetParam();
    const QString nameKey = QLatin1String(kind.nameKey);
    const QString statusKey = QLatin1String(kind.statusKey);
    QVariantMap device = signIn();
    device.insert({{u"PID"_qs, u"4660"_qs}, {u"VID"_qs, u"7504"_qs}, {u"DeviceName"_qs, u"Pad"_qs}});

    const QVariantMap first {{u"Version"_qs, u"2"_qs},
                             {u"Lighting"_qs, QVariantMap {{u"Mode"_qs, u"Static & <calm>"_qs},
                                                           {u"Zones"_qs, QVariantMap {{u"Zone 1"_qs, QVariantMap {
                                                                                          {u"Color"_qs, u"FF0000"_qs}}}}}}}};
    const QVariantList contents {first, QVariantMap {{u"Version"_qs, u"3"_qs}}, QVariantMap {}};
    const QStringList names {u"Zeta"_qs, u"Alpha"_qs, u"Mid"_qs};
    for (qsizetype i = 0; i < names.size(); ++i) {
        QVariantMap upload = device;
        upload.insert({{nameKey, names[i]}, {u"Contents"_qs, contents[i]}});
        const QVariantMap reply = ask(kind.upload, upload);
        EXPECT_EQ(reply.value(statusKey), u"0"_qs);
        EXPECT_FALSE(reply.contains(u"Contents"_qs));
    }
    QVariantMap reply = ask(kind.download, device);
    EXPECT_EQ(reply.value(statusKey), u"0"_qs);
    EXPECT_EQ(reply.value(u"Contents"_qs).toList(), contents);

    QVariantMap removal = device;
    removal.insert(nameKey, names[1]);
    EXPECT_EQ(ask(kind.remove, removal).value(statusKey), u"0"_qs);
    EXPECT_EQ(ask(kind.download, device).value(u"Contents"_qs).toList(), (QVariantList {contents[0], contents[2]}));

    // Another device has none: an empty list, not a missing key.
    device.insert(u"PID"_qs, u"1"_qs);
    reply = ask(kind.download, device);
    ASSERT_TRUE(reply.contains(u"Contents"_qs));
    EXPECT_EQ(reply.value(u"Contents"_qs).toList(), QVariantList {});
}

INSTANTIATE_TEST_SUITE_P(ProfilesAndMacros, ListKindTest,
                         ::testing::Values(ListKind {&QvStorageSDKInterface::GetProfilesWithInfo,
                                                     &QvStorageSDKInterface::CreateProfileWithInfo,
                                                     &QvStorageSDKInterface::DeleteProfileWithInfo, "ProfileName",
                                                     "Profiles-Status"},
                                           ListKind {&QvStorageSDKInterface::GetMacroWithInfo,
                                                     &QvStorageSDKInterface::UpdateMacroWithInfo,
                                                     &QvStorageSDKInterface::DeleteMacroWithInfo, "MacroName",
                                                     "Macros-Status"}));

TEST_F(CloudServicesTest, ASettingsListFetchesEachItemsDataFromTheService)
{
    using I = QvStorageSDKInterface;
    const QVariantMap session = signIn();
    const QString path = u"Devices\\Pad\\Profiles"_qs;
    const auto item = [&](const QString &name, const QString &contents) {
        QVariantMap request = session;
        request.insert({{u"Name"_qs, name}, {u"Path"_qs, path}, {u"OriginalSize"_qs, u"5"_qs},
                        {u"ProductName"_qs, u"Velmora"_qs}, {u"Contents"_qs, contents}});
        return request;
    };
    QVariantMap reply = ask(&I::CreateSettingsWithInfo, item(u"one"_qs, QString::fromLatin1(QByteArray("hello").toBase64())));
    EXPECT_EQ(reply.value(u"Setting-Status"_qs), u"0"_qs);
    EXPECT_FALSE(reply.value(u"Timestamp"_qs).toString().isEmpty());
    EXPECT_EQ(reply.value(u"Name"_qs), u"one"_qs);
    EXPECT_EQ(reply.value(u"Path"_qs), path);
    EXPECT_EQ(ask(&I::CreateSettingsWithInfo, item(u"empty"_qs, QString())).value(u"Setting-Status"_qs), u"0"_qs);

    QVariantMap list = session;
    list.insert({{u"Path"_qs, path}, {u"ProductName"_qs, u"Velmora"_qs}});
    reply = ask(&I::GetSettingsListWithInfo, list);
    EXPECT_EQ(reply.value(u"Product"_qs), u"Velmora"_qs);
    QVariantMap items = reply.value(u"Contents"_qs).toMap();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.value(u"one"_qs).toMap().value(u"Data"_qs), u"hello"_qs);
    EXPECT_EQ(items.value(u"one"_qs).toMap().value(u"OriginalSize"_qs), u"5"_qs);
    // An item without Data causes no fetch.
    EXPECT_FALSE(items.value(u"empty"_qs).toMap().contains(u"Data"_qs));
    EXPECT_EQ(dataFetches(), 1);

    list.insert(u"ShouldDecodeAddonData"_qs, false);
    reply = ask(&I::GetSettingsListWithInfo, list);
    EXPECT_EQ(reply.value(u"Contents"_qs).toMap().value(u"one"_qs).toMap().value(u"Data"_qs), u"aGVsbG8="_qs);
    EXPECT_EQ(reply.value(u"ShouldDecodeAddonData"_qs), false);

    reply = ask(&I::GetDevicesListWithInfo, session);
    EXPECT_EQ(reply.value(u"Contents"_qs).toMap(), (QVariantMap {{u"Pad"_qs, u"Pad"_qs}}));

    QVariantMap removal = item(u"one"_qs, QString());
    EXPECT_EQ(ask(&I::DeleteSettingsWithInfo, removal).value(u"Setting-Status"_qs), u"0"_qs);
    EXPECT_EQ(ask(&I::GetSettingsWithInfo, removal).value(u"Setting-Status"_qs), u"2"_qs);
}

TEST_F(CloudServicesTest, AMigrationListReachesTheMigrationClientsUnlessItFailsInTransport)
{
    ReplyRecorder migrationRecorder;
    const auto migration = QvStorageSDKInterface::initForMigration();
    migration->SetDelegate(&migrationRecorder);
    const QVariantMap request {{u"Path"_qs, u"Addons"_qs}, {u"ForMigration"_qs, true}, {u"ForAppID"_qs, 1000}};

    client->GetSettingsListWithInfo(request);
    ASSERT_TRUE(waitForReplies(migrationRecorder, 1));
    EXPECT_EQ(migrationRecorder.replies[0].reply.value(u"ForAppID"_qs), u"1000"_qs);
    EXPECT_EQ(migrationRecorder.replies[0].reply.value(u"ForMigration"_qs), true);
    EXPECT_EQ(migrationRecorder.replies[0].reply.value(u"Contents"_qs), QVariantMap {});
    runFor(200ms);
    EXPECT_TRUE(recorder.replies.empty());

    server.stop();
    client->GetSettingsListWithInfo(request);
    ASSERT_TRUE(waitForReplies(recorder, 1));
    const QVariantMap failed = recorder.replies[0].reply;
    EXPECT_TRUE(failed.contains(u"Server-Status"_qs));
    EXPECT_EQ(failed.value(u"Operation"_qs), 14);
    EXPECT_EQ(migrationRecorder.replies.size(), 1u);
}

} // namespace
} // namespace qv::sdk
