// The readings of the account, profile, macro and settings services, fed
// reply bodies directly: each case is the body a service might answer and
// the reply (and notification) it must give.
#include "frameworks/storage-sdk/Classes/QvSettingController/QvSettingController.h"
#include "frameworks/storage-sdk/Classes/QvSettingController/QvSettingControllerWrapper/QvSettingControllerWrapper.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudOperations.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvListDownloadRequest.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvMainThreadHandOff.h"
#include "frameworks/storage-sdk/Classes/QvUpdateUserController/QvUpdateUserRequest.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyBlockList.h"
#include "frameworks/storage-sdk/tests/CloudClientFixture.h"
#include "platform/foundation/NotificationCenter.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace qv::sdk {
namespace {

struct Posted
{
    QString name;
    QVariantMap reply;
};

// Reads the body as the request of the operation would, and gives what was
// posted (the post is synchronous on the main thread).
template<typename Request = QvServiceRequest>
Posted readReply(int operation, const QString &body, const QVariantMap &request = {})
{
    QvSettingController controller(std::make_shared<QvMainThreadHandOff>());
    std::vector<Posted> posted;
    NotificationCenter &center = NotificationCenter::defaultCenter();
    const auto record = [&posted](const Notification &n) { posted.push_back({n.name, n.userInfo}); };
    const ObserverId normal = center.addObserver(u"PelluxStorageSDKNotification"_qs, record);
    const ObserverId migration = center.addObserver(u"PelluxStorageSDKNotificationForMigration"_qs, record);
    {
        const auto wrapper = std::make_shared<Request>(controller, *QvCloudOperations::find(operation));
        wrapper->willSend(request);
        wrapper->handleDataReceiveFromServer(body);
    }
    center.removeObserver(normal);
    center.removeObserver(migration);
    EXPECT_EQ(posted.size(), 1u);
    return posted.empty() ? Posted {} : posted.front();
}

QString cop(const QString &inner)
{
    return u"<?xml version=\"1.0\"?><COP>"_qs + inner + u"</COP>"_qs;
}

QString status(const char *errorNumber, const char *message = "Done")
{
    return QStringLiteral("<Status><Errno>%1</Errno><Message>%2</Message></Status>")
        .arg(QLatin1String(errorNumber), QLatin1String(message));
}

const QString kTwoErrors = u"<RequestStatus><ErrorList><Error><ErrorCode>E-1</ErrorCode></Error>"
                           "<Error><ErrorCode>E-2</ErrorCode></Error></ErrorList></RequestStatus>"_qs;

TEST(QvAccountReadings, StatusesFollowEachServicesRule)
{
    struct Row
    {
        const char *name;
        int operation;
        QString body;
        QVariantMap expected;
    };
    const Row rows[] {
        {"sign-up success", 2, cop(status("1", "Created")),
         {{u"Registration-Status"_qs, u"1"_qs}, {u"Message"_qs, u"Created"_qs}, {u"Operation"_qs, 2}}},
        {"sign-up error takes the first code", 2, cop(status("5", "Taken") + kTwoErrors),
         {{u"Registration-Status"_qs, u"E-1"_qs}, {u"Message"_qs, u"Taken"_qs}, {u"Operation"_qs, 2}}},
        {"update success", 3, cop(status("0", "Saved")),
         {{u"UpdateUser-Status"_qs, u"0"_qs}, {u"Message"_qs, u"Saved"_qs}, {u"GetUser-Status"_qs, u"0"_qs},
          {u"Operation"_qs, 3}}},
        {"update error: code, no Message, Errno as GetUser-Status", 3, cop(status("7", "No") + kTwoErrors),
         {{u"UpdateUser-Status"_qs, u"E-1"_qs}, {u"GetUser-Status"_qs, u"7"_qs}, {u"Operation"_qs, 3}}},
        {"logout error passes unchanged", 18, cop(status("9", "Unknown token") + kTwoErrors),
         {{u"Logout-Status"_qs, u"9"_qs}, {u"Message"_qs, u"Unknown token"_qs}, {u"Operation"_qs, 18}}},
    };
    for (const Row &row : rows) {
        const Posted posted = row.operation == 3 ? readReply<QvUpdateUserRequest>(row.operation, row.body)
                                                 : readReply(row.operation, row.body);
        EXPECT_EQ(posted.reply, row.expected) << row.name;
        EXPECT_EQ(posted.name, u"PelluxStorageSDKNotification"_qs) << row.name;
    }
}

TEST(QvAccountReadings, DetailsGiveAllSeventeenFieldsWhateverTheStatus)
{
    const Posted without = readReply<QvUpdateUserRequest>(21, cop(status("4", "Who?")));
    const QVariantMap contents = without.reply.value(u"Contents"_qs).toMap();
    ASSERT_EQ(contents.size(), 17);
    for (const char *field : QvUpdateUserRequest::kAccountFields)
        EXPECT_EQ(contents.value(QLatin1String(field)), u""_qs) << field;
    EXPECT_EQ(without.reply.value(u"GetUser-Status"_qs), u"4"_qs);
    EXPECT_EQ(without.reply.value(u"Operation"_qs), 21);

    const Posted with = readReply<QvUpdateUserRequest>(
        21, cop(status("0") + u"<User><FirstName>Ann</FirstName><City>Oslo</City><Gender></Gender></User>"_qs));
    const QVariantMap fields = with.reply.value(u"Contents"_qs).toMap();
    EXPECT_EQ(fields.size(), 17);
    EXPECT_EQ(fields.value(u"FirstName"_qs), u"Ann"_qs);
    EXPECT_EQ(fields.value(u"City"_qs), u"Oslo"_qs);
    EXPECT_EQ(fields.value(u"Gender"_qs), u""_qs);
    EXPECT_EQ(fields.value(u"Country"_qs), u""_qs);
}

const char kDict[] = "<dict><key>Mode</key><string>%1</string></dict>";

QString profileBlock(const QString &name, const QString &mode)
{
    return u"<Profile><Name>"_qs + name + u"</Name><Content>"_qs + QString::fromLatin1(kDict).arg(mode)
        + u"</Content></Profile>"_qs;
}

TEST(QvReplyBlockList, CutsBlocksInOrderAndSkipsBrokenOnes)
{
    const auto mode = [](const char *value) { return QVariantMap {{u"Mode"_qs, QString::fromLatin1(value)}}; };
    struct Row
    {
        const char *name;
        QString text;
        QVariantList expected;
    };
    const Row rows[] {
        {"no marker", cop(status("0")), {}},
        {"three blocks in order", profileBlock(u"a"_qs, u"1"_qs) + profileBlock(u"b"_qs, u"2"_qs)
                                      + profileBlock(u"c"_qs, u"3"_qs),
         {mode("1"), mode("2"), mode("3")}},
        {"white space between the tags is no marker", u"<Profile> <Name>a</Name>"_qs + QString::fromLatin1(kDict).arg(u"1"_qs)
                                                         + u"</Profile>"_qs,
         {}},
        {"a block without <dict> is skipped", u"<Profile><Name>a</Name></Profile>"_qs + profileBlock(u"b"_qs, u"2"_qs),
         {mode("2")}},
        {"a start without an end ends the list", profileBlock(u"a"_qs, u"1"_qs) + u"<Profile><Name>b<dict>"_qs,
         {mode("1")}},
        {"a piece that is no property list is skipped",
         u"<Profile><Name>a</Name><dict><key>x</key><integer>z</integer></dict></Profile>"_qs
             + profileBlock(u"b"_qs, u"2"_qs),
         {mode("2")}},
        {"a <dict> only after the end marker is not read", u"<Profile><Name>a</Name></Profile><dict>"_qs, {}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(QvReplyBlockList::split(row.text, QvReplyBlockList::kProfiles), row.expected) << row.name;
    EXPECT_EQ(QvReplyBlockList::split(profileBlock(u"a"_qs, u"1"_qs), QvReplyBlockList::kMacros), QVariantList {});
}

TEST(QvListDownloadReadings, ADownloadAlwaysCarriesContentsAnUploadNever)
{
    const QString blocks = u"<ProfileList>"_qs + profileBlock(u"a"_qs, u"1"_qs) + u"</ProfileList>"_qs;
    const Posted failed = readReply<QvListDownloadRequest>(5, cop(status("3", "No device")));
    EXPECT_EQ(failed.reply, (QVariantMap {{u"Profiles-Status"_qs, u"3"_qs}, {u"Message"_qs, u"No device"_qs},
                                          {u"Operation"_qs, 5}, {u"Contents"_qs, QVariantList {}}}));
    const Posted errorWithBlocks = readReply<QvListDownloadRequest>(5, cop(status("3") + blocks));
    EXPECT_EQ(errorWithBlocks.reply.value(u"Contents"_qs).toList().size(), 1);
    EXPECT_FALSE(readReply<QvListDownloadRequest>(6, cop(status("0") + blocks)).reply.contains(u"Contents"_qs));

    QString macros = cop(status("0") + u"<MacroList><Macro><Name>m</Name><Content>"_qs
                         + QString::fromLatin1(kDict).arg(u"9"_qs) + u"</Content></Macro></MacroList>"_qs);
    const Posted macro = readReply<QvListDownloadRequest>(9, macros);
    EXPECT_EQ(macro.reply.value(u"Macros-Status"_qs), u"0"_qs);
    EXPECT_EQ(macro.reply.value(u"Contents"_qs), (QVariantList {QVariantMap {{u"Mode"_qs, u"9"_qs}}}));
    EXPECT_FALSE(readReply<QvListDownloadRequest>(10, macros).reply.contains(u"Contents"_qs));
}

QString setting(const QString &name, const QString &path, const QString &data = {})
{
    QString element = u"<Setting>"_qs;
    if (!name.isNull())
        element += u"<Name>"_qs + name + u"</Name>"_qs;
    if (!path.isNull())
        element += u"<Path>"_qs + path + u"</Path>"_qs;
    element += u"<OriginalSize>12</OriginalSize><SaveTimestamp>t1</SaveTimestamp>"_qs;
    if (!data.isNull())
        element += u"<Data>"_qs + data + u"</Data>"_qs;
    return element + u"</Setting>"_qs;
}

QString settingsList(const QString &settings)
{
    return cop(status("0", "OK") + u"<RequestStatus><Timestamp>T</Timestamp></RequestStatus>"
                                   "<Product><Name>Velmora</Name></Product><SettingsList>"_qs
               + settings + u"</SettingsList>"_qs);
}

TEST(QvSettingReadings, TheItemsListKeepsOneItemAName)
{
    const auto item = [](const char *name, const char *path) {
        return QVariantMap {{u"Name"_qs, QString::fromLatin1(name)}, {u"Path"_qs, QString::fromLatin1(path)},
                            {u"OriginalSize"_qs, u"12"_qs}, {u"SaveTimestamp"_qs, u"t1"_qs}};
    };
    struct Row
    {
        const char *name;
        QString settings;
        QVariantMap contents;
    };
    const Row rows[] {
        {"one Setting", setting(u"a"_qs, u"P"_qs), {{u"a"_qs, item("a", "P")}}},
        {"no Setting", QString(), {}},
        {"the later of one Name", setting(u"a"_qs, u"P"_qs) + setting(u"a"_qs, u"Q"_qs), {{u"a"_qs, item("a", "Q")}}},
        {"no Name is skipped", setting(QString(), u"P"_qs) + setting(u"b"_qs, u"P"_qs), {{u"b"_qs, item("b", "P")}}},
        {"an empty Data fetches nothing", setting(u"a"_qs, u"P"_qs, u""_qs), {{u"a"_qs, item("a", "P")}}},
        {"http: is not fetched", setting(u"a"_qs, u"P"_qs, u"http://127.0.0.1:9/x"_qs), {{u"a"_qs, item("a", "P")}}},
        {"an https address that cannot be fetched", setting(u"a"_qs, u"P"_qs, u"https://127.0.0.1:1/x"_qs),
         {{u"a"_qs, item("a", "P")}}},
        {"file: is not fetched", setting(u"a"_qs, u"P"_qs, u"file:///etc/passwd"_qs), {{u"a"_qs, item("a", "P")}}},
    };
    for (const Row &row : rows) {
        const Posted posted = readReply<QvSettingControllerWrapper>(14, settingsList(row.settings));
        EXPECT_EQ(posted.reply.value(u"Contents"_qs).toMap(), row.contents) << row.name;
        EXPECT_EQ(posted.reply.value(u"Setting-Status"_qs), u"0"_qs) << row.name;
        EXPECT_EQ(posted.reply.value(u"Timestamp"_qs), u"T"_qs) << row.name;
        EXPECT_EQ(posted.reply.value(u"Product"_qs), u"Velmora"_qs) << row.name;
        EXPECT_EQ(posted.reply.value(u"ShouldDecodeAddonData"_qs), true) << row.name;
        EXPECT_EQ(posted.reply.value(u"ForMigration"_qs), false) << row.name;
    }
}

TEST(QvSettingReadings, TheDevicesListLeavesMacrosAndPathlessSettingsOut)
{
    const Posted posted = readReply<QvSettingControllerWrapper>(
        22, settingsList(setting(u"m"_qs, u"Macros"_qs) + setting(u"p"_qs, u"Devices\\Mouse X\\Profiles"_qs)
                         + setting(u"q"_qs, u"Devices\\Pad\\Profiles\\Extra"_qs) + setting(u"r"_qs, QString())));
    EXPECT_EQ(posted.reply.value(u"Contents"_qs).toMap(),
              (QVariantMap {{u"Mouse X"_qs, u"Mouse X"_qs}, {u"Pad\\Extra"_qs, u"Pad\\Extra"_qs}}));
    EXPECT_EQ(posted.reply.value(u"Operation"_qs), 22);
}

TEST(QvSettingReadings, RequestKeysOfAListAreEchoedAndChooseTheNotification)
{
    const QVariantMap migration {{u"ForMigration"_qs, true}, {u"ForAppID"_qs, 1000},
                                 {u"ForProductName"_qs, u"Pad"_qs}, {u"ShouldDecodeAddonData"_qs, false}};
    const Posted list = readReply<QvSettingControllerWrapper>(14, settingsList({}), migration);
    EXPECT_EQ(list.name, u"PelluxStorageSDKNotificationForMigration"_qs);
    EXPECT_EQ(list.reply.value(u"ForAppID"_qs), u"1000"_qs);
    EXPECT_EQ(list.reply.value(u"ForAppID"_qs).typeId(), QMetaType::QString);
    EXPECT_EQ(list.reply.value(u"ForProductName"_qs), u"Pad"_qs);
    EXPECT_EQ(list.reply.value(u"ForMigration"_qs), true);
    EXPECT_EQ(list.reply.value(u"ShouldDecodeAddonData"_qs), false);

    // An error page of a migration request goes out on the normal name.
    const Posted page = readReply<QvSettingControllerWrapper>(14, u"<html><title>Bad Gateway</title>"_qs, migration);
    EXPECT_EQ(page.name, u"PelluxStorageSDKNotification"_qs);
    EXPECT_EQ(page.reply, (QVariantMap {{u"Server-Status"_qs, u"Bad Gateway"_qs}, {u"Operation"_qs, 14}}));

    // Other operations ignore the keys; a create and a delete echo Name and Path.
    QVariantMap create = migration;
    create.insert({{u"Name"_qs, u"a"_qs}, {u"Path"_qs, u"Devices\\Pad"_qs}});
    for (const int operation : {15, 17}) {
        const Posted item = readReply<QvSettingControllerWrapper>(operation, settingsList({}), create);
        EXPECT_EQ(item.name, u"PelluxStorageSDKNotification"_qs);
        EXPECT_EQ(item.reply, (QVariantMap {{u"Setting-Status"_qs, u"0"_qs}, {u"Message"_qs, u"OK"_qs},
                                            {u"Timestamp"_qs, u"T"_qs}, {u"Product"_qs, u"Velmora"_qs},
                                            {u"Operation"_qs, operation}, {u"ForMigration"_qs, false},
                                            {u"ShouldDecodeAddonData"_qs, true}, {u"Name"_qs, u"a"_qs},
                                            {u"Path"_qs, u"Devices\\Pad"_qs}}))
            << operation;
    }
    EXPECT_FALSE(readReply<QvSettingControllerWrapper>(16, settingsList({}), create).reply.contains(u"Name"_qs));
}

} // namespace
} // namespace qv::sdk
