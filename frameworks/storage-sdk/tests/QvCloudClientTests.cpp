// The cloud client against the test cloud service over HTTPS: login, every
// facade request on the wire, transfer failures, error pages, redirects,
// and the delivery of replies to normal and migration clients.
#include "frameworks/storage-sdk/tests/CloudClientFixture.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudSettings.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudTransport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <map>

namespace qv::sdk {
namespace {

using namespace std::chrono_literals;
using Certificate = cloudserver::CloudServerProcess::Certificate;

constexpr char kAccounts[] = R"({"accounts": [{"ID": "ann@example.com", "Password": "s3cret pass"},
                                              {"ID": "bob@example.com", "Password": "pw", "locked": true}]})";

// The text of each element of a body under COP/User, by element name.
std::map<QString, QString> userElements(const QString &body)
{
    std::map<QString, QString> elements;
    QXmlStreamReader reader(body);
    QStringList path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path.append(reader.name().toString());
            if (path.size() == 3 && path[0] == u"COP"_qs && path[1] == u"User"_qs)
                elements[path[2]] = reader.readElementText();
            if (reader.isEndElement())
                path.removeLast();
        } else if (reader.isEndElement()) {
            path.removeLast();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return elements;
}

TEST_F(CloudClientTest, LoginSignsInAndSaysWhyItDidNot)
{
    startServer(kAccounts);
    ReplyRecorder recorder;
    const auto client = QvStorageSDKInterface::init();
    client->SetDelegate(&recorder);

    client->LoginWithCredentials({{u"ID"_qs, u"ann@example.com"_qs}, {u"Password"_qs, u"s3cret pass"_qs}});
    ASSERT_TRUE(waitForReplies(recorder, 1));
    const QVariantMap signedIn = recorder.replies[0].reply;
    EXPECT_TRUE(recorder.replies[0].onMainThread);
    EXPECT_EQ(signedIn.value(u"Operation"_qs), 1);
    EXPECT_EQ(signedIn.value(u"Login-Status"_qs), u"1"_qs);
    EXPECT_FALSE(signedIn.value(u"ID"_qs).toString().isEmpty());
    EXPECT_FALSE(signedIn.value(u"Token"_qs).toString().isEmpty());
    EXPECT_FALSE(signedIn.value(u"Timestamp"_qs).toString().isEmpty());
    EXPECT_FALSE(signedIn.contains(u"Server-Status"_qs));

    const QList<QJsonObject> log = server.logEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].value(u"method"_qs).toString(), u"POST"_qs);
    EXPECT_EQ(log[0].value(u"path"_qs).toString(), u"/1/login/get"_qs);
    const QJsonObject headers = log[0].value(u"headers"_qs).toObject();
    EXPECT_EQ(headers.value(u"Content-Type"_qs).toString(), u"application/xml"_qs);
    EXPECT_EQ(headers.value(u"User-Agent"_qs).toString(), u"Velmora/0.0 MacOSX/10.15 User/Login"_qs);
    const std::map<QString, QString> user = userElements(log[0].value(u"body"_qs).toString());
    EXPECT_EQ(user, (std::map<QString, QString> {{u"ID"_qs, u"ann@example.com"_qs},
                                                 {u"Password"_qs, u"s3cret pass"_qs}}));

    struct Refusal
    {
        const char *id;
        const char *password;
        const char *status;
    };
    for (const Refusal &refusal : {Refusal {"ann@example.com", "wrong", "1002"},
                                   Refusal {"nobody@example.com", "s3cret pass", "1002"},
                                   Refusal {"bob@example.com", "pw", "1003"}}) {
        recorder.replies.clear();
        client->LoginWithCredentials({{u"ID"_qs, QString::fromLatin1(refusal.id)},
                                      {u"Password"_qs, QString::fromLatin1(refusal.password)}});
        ASSERT_TRUE(waitForReplies(recorder, 1)) << refusal.id;
        const QVariantMap refused = recorder.replies[0].reply;
        EXPECT_EQ(refused.value(u"Login-Status"_qs), QString::fromLatin1(refusal.status)) << refusal.id;
        EXPECT_EQ(refused.value(u"ID"_qs), u""_qs);
        EXPECT_EQ(refused.value(u"Token"_qs), u""_qs);
        EXPECT_FALSE(refused.contains(u"Timestamp"_qs));
        EXPECT_EQ(refused.value(u"Operation"_qs), 1);
    }
}

struct FacadeRequest
{
    void (QvStorageSDKInterface::*method)(const QVariantMap &);
    int replyOperation;
    const char *path;
    const char *userAgentAction;  // null: no Velmora User-Agent
};

const FacadeRequest kFacade[] {
    {&QvStorageSDKInterface::LoginWithCredentials, 1, "/1/login/get", "User/Login"},
    {&QvStorageSDKInterface::CreateNewUserWithInfo, 2, "/1/user/put", "User/Signup"},
    {&QvStorageSDKInterface::UpdateUserWithInfo, 3, "/1/user/post", "User/Update"},
    {&QvStorageSDKInterface::GetSWUpdatesWithInfo, 100, "/1/sync/get", "Settings/SyncGet"},
    {&QvStorageSDKInterface::GetFWUpdatesWithInfo, 101, "/1/firmware/get", "Settings/FirmwareGet"},
    {&QvStorageSDKInterface::GetProductInfoWithInfo, 4, "/1/deviceinfo/get", "Settings/ProductGet"},
    {&QvStorageSDKInterface::GetSyncGetWithInfo, 103, "/1/sync/get", "Settings/SyncGet"},
    {&QvStorageSDKInterface::GetProductGetWithInfo, 104, "/1/product/get", "Settings/ProductGet"},
    {&QvStorageSDKInterface::GetProfilesWithInfo, 5, "/1/deviceprofile/get", nullptr},
    {&QvStorageSDKInterface::CreateProfileWithInfo, 6, "/1/deviceprofile/put", nullptr},
    {&QvStorageSDKInterface::UpdateProfileWithInfo, 7, "/1/deviceprofile/post", nullptr},
    {&QvStorageSDKInterface::DeleteProfileWithInfo, 8, "/1/deviceprofile/delete", nullptr},
    {&QvStorageSDKInterface::GetMacroWithInfo, 9, "/1/macro/get", nullptr},
    {&QvStorageSDKInterface::CreateMacroWithInfo, 10, "/1/macro/put", nullptr},
    {&QvStorageSDKInterface::UpdateMacroWithInfo, 11, "/1/macro/post", nullptr},
    {&QvStorageSDKInterface::DeleteMacroWithInfo, 12, "/1/macro/delete", nullptr},
    {&QvStorageSDKInterface::GetSettingsWithInfo, 13, "/1/setting/get", "Settings/Get"},
    {&QvStorageSDKInterface::GetSettingsListWithInfo, 14, "/1/settingslist/get", "SettingsList/Get"},
    {&QvStorageSDKInterface::CreateSettingsWithInfo, 15, "/1/setting/put", "Settings/Add"},
    {&QvStorageSDKInterface::UpdateSettingsWithInfo, 16, "/1/setting/post", "Settings/Update"},
    {&QvStorageSDKInterface::DeleteSettingsWithInfo, 17, "/1/setting/delete", "Settings/Delete"},
    {&QvStorageSDKInterface::LogoutWithCredentials, 18, "/1/login/delete", "User/Logout"},
    {&QvStorageSDKInterface::DevicePluginWithInfo, 19, "/1/deviceplugin/get", "Device/Plugin"},
    {&QvStorageSDKInterface::DevicePlugoutWithInfo, 20, "/1/deviceplugin/delete", "Device/Plugout"},
    {&QvStorageSDKInterface::GetUserWithInfo, 21, "/1/user/get", nullptr},
    {&QvStorageSDKInterface::GetDevicesListWithInfo, 22, "/1/settingslist/get", "SettingsList/Get"},
    {&QvStorageSDKInterface::SendFeedbackWithInfo, 23, "/report/submit", "User/Login"},
    {&QvStorageSDKInterface::SendWarrantyWithInfo, 24, "/1/register/put", "Settings/SyncGet"},
    {&QvStorageSDKInterface::GetWarrantyInfo, 25, "/1/register/get", "Settings/FirmwareGet"},
    {&QvStorageSDKInterface::RemoveWarrantyInfo, 26, "/1/register/delete", "Settings/FirmwareGet"},
    {&QvStorageSDKInterface::GetSpecifiedDeviceWarrantyInfo, 27, "/1/register/get", "Settings/FirmwareGet"},
};

TEST_F(CloudClientTest, EveryFacadeRequestReachesItsPathAndEndsInOneReply)
{
    startServer();
    ReplyRecorder recorder;
    const auto client = QvStorageSDKInterface::init();
    client->SetDelegate(&recorder);

    std::multiset<std::pair<QString, QString>> expectedWire;
    std::multiset<int> expectedOperations;
    for (const FacadeRequest &request : kFacade) {
        (client.get()->*request.method)({{u"ID"_qs, u"ann@example.com"_qs}});
        const QString userAgent = request.userAgentAction
            ? u"Velmora/0.0 MacOSX/10.15 "_qs + QLatin1String(request.userAgentAction)
            : QString();
        expectedWire.insert({QLatin1String(request.path), userAgent});
        expectedOperations.insert(request.replyOperation);
    }
    // Codes outside the table send nothing and give no reply.
    for (const auto &[operation, subCode] : {std::pair {0, 0}, {28, 0}, {-1, 0}, {4, 99}, {4, 105}, {4, 0}})
        client->sendRequest({}, operation, subCode);

    ASSERT_TRUE(waitForReplies(recorder, std::size(kFacade)));
    runFor(300ms);  // nothing more comes
    std::multiset<int> operations;
    for (const RecordedReply &recorded : recorder.replies) {
        operations.insert(recorded.reply.value(u"Operation"_qs).toInt());
        EXPECT_TRUE(recorded.onMainThread);
        EXPECT_FALSE(recorded.reply.contains(u"Server-Status"_qs))
            << recorded.reply.value(u"Operation"_qs).toInt() << ": "
            << recorded.reply.value(u"Server-Status"_qs).toString().toStdString();
    }
    EXPECT_EQ(operations, expectedOperations);

    std::multiset<std::pair<QString, QString>> wire;
    for (const QJsonObject &entry : server.logEntries()) {
        QString userAgent = entry.value(u"headers"_qs).toObject().value(u"User-Agent"_qs).toString();
        // A request without a User-Agent of its own carries the HTTP
        // library's default.
        if (!userAgent.startsWith(u"Velmora/"_qs))
            userAgent.clear();
        wire.insert({entry.value(u"path"_qs).toString(), userAgent});
        EXPECT_EQ(entry.value(u"method"_qs).toString(), u"POST"_qs);
    }
    EXPECT_EQ(wire, expectedWire);
}

TEST_F(CloudClientTest, AProductVersionOnTheWireOnceTheConfiguratorIsInstalled)
{
    QTemporaryDir prefix;
    qputenv("QV_PREFIX", prefix.path().toLocal8Bit());
    ASSERT_TRUE(QDir(prefix.path()).mkpath(u"bin"_qs));
    QFile program(prefix.filePath(u"bin/QuorvikVelmora"_qs));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    startServer();
    ReplyRecorder recorder;
    const auto client = QvStorageSDKInterface::init();
    client->SetDelegate(&recorder);
    client->LogoutWithCredentials({});
    ASSERT_TRUE(waitForReplies(recorder, 1));
    qunsetenv("QV_PREFIX");
    const QString userAgent =
        server.logEntries().value(0).value(u"headers"_qs).toObject().value(u"User-Agent"_qs).toString();
    EXPECT_TRUE(userAgent.startsWith(u"Velmora/"_qs)) << userAgent.toStdString();
    EXPECT_FALSE(userAgent.startsWith(u"Velmora/0.0 "_qs)) << userAgent.toStdString();
    EXPECT_TRUE(userAgent.endsWith(u" MacOSX/10.15 User/Logout"_qs)) << userAgent.toStdString();
}

// How a transfer fails, set up before the request.
enum class Failure { UnrelatedCertificate, DroppedConnection, TimeOut, NoHost, HostWithPath, MissingCAFile };

struct FailureCase
{
    const char *name;
    Failure failure;
    void (QvStorageSDKInterface::*method)(const QVariantMap &);
    const char *path;
    int replyOperation;
    const char *statusKey;
};

class TransferFailureTest : public CloudClientTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(TransferFailureTest, EndsInAServerStatusReplyOnTheMainThread)
{
    const FailureCase &row = GetParam();
    const QString path = QLatin1String(row.path);
    switch (row.failure) {
    case Failure::UnrelatedCertificate:
        startServer({}, Certificate::Unrelated);
        break;
    case Failure::DroppedConnection:
        startServer(QStringLiteral(R"({"answers": {"%1": {"drop": true}}})").arg(path).toUtf8());
        break;
    case Failure::TimeOut:
        startServer(QStringLiteral(R"({"answers": {"%1": {"delayMs": 5000}}})").arg(path).toUtf8());
        QvCloudTransport::setTransferTimeout(400ms);
        break;
    case Failure::NoHost:
        break;
    case Failure::HostWithPath:
        startServer();
        setSetting(QvCloudSettings::kCloudAPIHost, QStringLiteral("127.0.0.1:%1/other?").arg(server.port()));
        break;
    case Failure::MissingCAFile:
        startServer();
        setSetting(QvCloudSettings::kCloudTrustedCAFile, preferences.filePath(u"missing.pem"_qs));
        break;
    }
    ReplyRecorder recorder;
    const auto client = QvStorageSDKInterface::init();
    client->SetDelegate(&recorder);
    (client.get()->*row.method)({{u"ID"_qs, u"ann@example.com"_qs}, {u"Password"_qs, u"pw"_qs}});
    ASSERT_TRUE(waitForReplies(recorder, 1));
    runFor(200ms);
    ASSERT_EQ(recorder.replies.size(), 1u);
    const RecordedReply &recorded = recorder.replies[0];
    EXPECT_TRUE(recorded.onMainThread);
    EXPECT_EQ(recorded.reply.value(u"Operation"_qs), row.replyOperation);
    EXPECT_FALSE(recorded.reply.value(u"Server-Status"_qs).toString().isEmpty());
    EXPECT_FALSE(recorded.reply.contains(QLatin1String(row.statusKey)));
    EXPECT_EQ(recorded.reply.size(), 2) << QStringList(recorded.reply.keys()).join(u' ').toStdString();
    const QString description = recorded.reply.value(u"Server-Status"_qs).toString();
    if (row.failure == Failure::TimeOut) {
        EXPECT_TRUE(description.contains(u"timed out"_qs, Qt::CaseInsensitive)) << description.toStdString();
    }
    if (row.failure == Failure::NoHost) {
        EXPECT_TRUE(description.contains(u"CloudAPIHost"_qs)) << description.toStdString();
    }
    if (row.failure == Failure::UnrelatedCertificate || row.failure == Failure::NoHost
        || row.failure == Failure::HostWithPath || row.failure == Failure::MissingCAFile) {
        EXPECT_TRUE(server.logEntries().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransferFailureTest,
    ::testing::Values(
        FailureCase {"UnrelatedCertificate", Failure::UnrelatedCertificate, &QvStorageSDKInterface::LoginWithCredentials,
                     "/1/login/get", 1, "Login-Status"},
        FailureCase {"UnrelatedCertificateSync", Failure::UnrelatedCertificate,
                     &QvStorageSDKInterface::GetSyncGetWithInfo, "/1/sync/get", 103, "Device_Info-Status"},
        FailureCase {"DroppedConnection", Failure::DroppedConnection, &QvStorageSDKInterface::LoginWithCredentials,
                     "/1/login/get", 1, "Login-Status"},
        FailureCase {"DroppedConnectionProfiles", Failure::DroppedConnection,
                     &QvStorageSDKInterface::GetProfilesWithInfo, "/1/deviceprofile/get", 5, "Profiles-Status"},
        FailureCase {"TimeOut", Failure::TimeOut, &QvStorageSDKInterface::LoginWithCredentials, "/1/login/get", 1,
                     "Login-Status"},
        FailureCase {"TimeOutProductInfo", Failure::TimeOut, &QvStorageSDKInterface::GetProductInfoWithInfo,
                     "/1/deviceinfo/get", 4, "Device_Info-Status"},
        FailureCase {"NoHost", Failure::NoHost, &QvStorageSDKInterface::LoginWithCredentials, "/1/login/get", 1,
                     "Login-Status"},
        FailureCase {"HostWithPath", Failure::HostWithPath, &QvStorageSDKInterface::GetMacroWithInfo,
                     "/1/macro/get", 9, "Macros-Status"},
        FailureCase {"MissingCAFile", Failure::MissingCAFile, &QvStorageSDKInterface::DevicePluginWithInfo,
                     "/1/deviceplugin/get", 19, "DevicePlugin-Status"}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST_F(CloudClientTest, ErrorPagesOfAnyStatusAreParsed)
{
    startServer(R"({"answers": {
        "/1/login/get": {"errorPage": {"title": "503 Service Unavailable", "status": 503}},
        "/1/macro/get": {"errorPage": {"title": "502 Bad Gateway", "status": 502}}}})");
    ReplyRecorder recorder;
    const auto client = QvStorageSDKInterface::init();
    client->SetDelegate(&recorder);

    client->LoginWithCredentials({{u"ID"_qs, u"ann@example.com"_qs}, {u"Password"_qs, u"pw"_qs}});
    ASSERT_TRUE(waitForReplies(recorder, 1));
    EXPECT_EQ(recorder.replies[0].reply,
              (QVariantMap {{u"Server-Status"_qs, u"503 Service Unavailable"_qs}, {u"ID"_qs, u""_qs},
                            {u"Token"_qs, u""_qs}, {u"Operation"_qs, 1}}));

    recorder.replies.clear();
    client->GetMacroWithInfo({});
    ASSERT_TRUE(waitForReplies(recorder, 1));
    EXPECT_EQ(recorder.replies[0].reply,
              (QVariantMap {{u"Server-Status"_qs, u"502 Bad Gateway"_qs}, {u"Operation"_qs, 9}}));
}

TEST_F(CloudClientTest, ALoginPageWithAnUnknownTitleIsAnUnrecognisedStatus)
{
    startServer(R"({"answers": {"/1/login/get": {"errorPage": {"title": "Down for maintenance", "status": 200}}}})");
    ReplyRecorder recorder;
    const auto client = QvStorageSDKInterface::init();
    client->SetDelegate(&recorder);
    client->LoginWithCredentials({});
    ASSERT_TRUE(waitForReplies(recorder, 1));
    EXPECT_EQ(recorder.replies[0].reply, (QVariantMap {{u"Login-Status"_qs, u"-1"_qs}, {u"ID"_qs, u""_qs},
                                                       {u"Token"_qs, u""_qs}, {u"Operation"_qs, 1}}));
}

TEST_F(CloudClientTest, LoginFailuresAlwaysCarryAStatusOnTheMainThread)
{
    struct Row
    {
        const char *answer;
        const char *status;
    };
    for (const Row &row : {Row {R"({"Errno": "5", "Message": "Busy", "ErrorCode": "0xFF"})", "0xFF"},
                           Row {R"({"Errno": "9", "Message": "No code"})", "-1"}}) {
        server.stop();
        startServer(QStringLiteral(R"({"answers": {"/1/login/get": %1}})").arg(QLatin1String(row.answer)).toUtf8());
        ReplyRecorder recorder;
        const auto client = QvStorageSDKInterface::init();
        client->SetDelegate(&recorder);
        client->LoginWithCredentials({});
        ASSERT_TRUE(waitForReplies(recorder, 1)) << row.answer;
        EXPECT_TRUE(recorder.replies[0].onMainThread) << row.answer;
        EXPECT_EQ(recorder.replies[0].reply,
                  (QVariantMap {{u"Login-Status"_qs, QString::fromLatin1(row.status)}, {u"ID"_qs, u""_qs},
                                {u"Token"_qs, u""_qs}, {u"Operation"_qs, 1}}));
    }
}

TEST_F(CloudClientTest, ARedirectIsFollowedAndOnlyTheLastBodyParsed)
{
    startServer(R"({"answers": {"/1/macro/get": {"redirect": "/1/macro/delete"},
                                "/1/macro/delete": {"Errno": "7", "Message": "Moved here"}}})");
    ReplyRecorder recorder;
    const auto client = QvStorageSDKInterface::init();
    client->SetDelegate(&recorder);
    client->GetMacroWithInfo({});
    ASSERT_TRUE(waitForReplies(recorder, 1));
    EXPECT_EQ(recorder.replies[0].reply, (QVariantMap {{u"Macros-Status"_qs, u"7"_qs},
                                                       {u"Message"_qs, u"Moved here"_qs}, {u"Operation"_qs, 9},
                                                       {u"Contents"_qs, QVariantList {}}}));
    const QList<QJsonObject> log = server.logEntries();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1].value(u"path"_qs).toString(), u"/1/macro/delete"_qs);
    EXPECT_EQ(log[1].value(u"body"_qs).toString(), log[0].value(u"body"_qs).toString());
}

TEST_F(CloudClientTest, RepliesReachTheClientsOfTheirKindEachWithItsOwnDelegate)
{
    // Plug reports of nobody signed in, answered as if somebody were.
    startServer(R"({"answers": {"/1/deviceplugin/get": {"Errno": "0", "Message": "OK"},
                                "/1/deviceplugin/delete": {"Errno": "0", "Message": "OK"}}})");
    ReplyRecorder first, second, migration;
    const auto normal = QvStorageSDKInterface::init();
    normal->SetDelegate(&first);
    const auto forMigration = QvStorageSDKInterface::initForMigration();
    forMigration->SetDelegate(&migration);
    // Creating another client leaves the first delivering.
    const auto other = QvStorageSDKInterface::init();
    other->SetDelegate(&second);

    forMigration->GetSettingsListWithInfo({});
    ASSERT_TRUE(waitForReplies(first, 1));
    ASSERT_TRUE(waitForReplies(second, 1));
    EXPECT_EQ(first.replies[0].reply.value(u"Operation"_qs), 14);
    EXPECT_EQ(second.replies[0].reply.value(u"Operation"_qs), 14);
    EXPECT_TRUE(migration.replies.empty());

    // Clearing one client's delegate stops only that client.
    first.replies.clear();
    second.replies.clear();
    normal->SetDelegate(nullptr);
    other->DevicePluginWithInfo({{u"PID"_qs, 1}});
    other->DevicePlugoutWithInfo({{u"PID"_qs, 1}});
    ASSERT_TRUE(waitForReplies(second, 2));
    runFor(200ms);
    EXPECT_TRUE(first.replies.empty());
    ASSERT_EQ(second.replies.size(), 2u);
    std::multiset<int> operations;
    for (const RecordedReply &recorded : second.replies) {
        operations.insert(recorded.reply.value(u"Operation"_qs).toInt());
        EXPECT_EQ(recorded.reply.value(u"DevicePlugin-Status"_qs), u"0"_qs);
    }
    EXPECT_EQ(operations, (std::multiset<int> {19, 20}));

    // A delegate given back delivers again; replies in between are gone.
    normal->SetDelegate(&first);
    other->GetUserWithInfo({});
    ASSERT_TRUE(waitForReplies(first, 1));
    EXPECT_EQ(first.replies[0].reply.value(u"Operation"_qs), 21);
}

TEST_F(CloudClientTest, AClientGoneWithRequestsUnderWayEndsThemWithoutAReply)
{
    startServer(R"({"answers": {"/1/user/get": {"delayMs": 300}}})");
    ReplyRecorder gone, staying;
    auto client = QvStorageSDKInterface::init();
    client->SetDelegate(&gone);
    const auto other = QvStorageSDKInterface::init();
    other->SetDelegate(&staying);
    for (int i = 0; i < 4; ++i)
        client->GetUserWithInfo({});
    runFor(50ms);
    client.reset();
    runFor(600ms);
    EXPECT_TRUE(gone.replies.empty());
    EXPECT_TRUE(staying.replies.empty());

    other->GetUserWithInfo({});
    ASSERT_TRUE(waitForReplies(staying, 1));
}

// Lets its client go inside the reply, as an owner may.
class ReleasingDelegate : public QvPelluxStorageControllerDelegate
{
public:
    void didReceiveResponse(const QVariantMap &reply) override
    {
        replies.push_back(reply);
        client.reset();
    }
    std::unique_ptr<QvStorageSDKInterface> client;
    std::vector<QVariantMap> replies;
};

TEST_F(CloudClientTest, ADelegateMayLetItsClientGoInsideAReply)
{
    startServer();
    for (const bool transferFails : {false, true}) {
        if (transferFails)
            setSetting(QvCloudSettings::kCloudAPIHost, u"127.0.0.1:1"_qs);
        ReleasingDelegate delegate;
        delegate.client = QvStorageSDKInterface::init();
        delegate.client->SetDelegate(&delegate);
        delegate.client->GetUserWithInfo({});
        QElapsedTimer timer;
        timer.start();
        while (delegate.client && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        runFor(100ms);
        ASSERT_EQ(delegate.replies.size(), 1u) << transferFails;
        EXPECT_EQ(delegate.replies[0].contains(u"Server-Status"_qs), transferFails);
    }
}

} // namespace
} // namespace qv::sdk
