// The test cloud service over HTTPS with the run's certificates: COP
// replies, told answers, the request log, and TLS refused where the
// certificate is not trusted.
#include "testing/cloud-server/CloudServerProcess.h"

#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"
#include "frameworks/storage-sdk/Classes/QvUtility/ReplyTreeReader.h"
#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocWrapper.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

#include <gtest/gtest.h>

namespace qv::cloudserver {
namespace {

using sdk::QvReplyStatus;

struct Response
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int httpStatus = 0;
    QByteArray body;
    QUrl url;  // where the reply came from, after redirects
    qint64 milliseconds = 0;
};

// Posts like the client does, trusting the given CAs besides the system's.
Response send(const QUrl &url, const QByteArray &body, const QList<QSslCertificate> &trusted,
              const QByteArray &method = "POST")
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/xml"));
    request.setRawHeader("User-Agent", "Velmora/0.0 MacOSX/10.15 User/Login");
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(trusted);
    request.setSslConfiguration(configuration);
    std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, method, body));
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(reply->isFinished());
    return {reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
            reply->url(), timer.elapsed()};
}

QByteArray loginDocument(const QString &id = u"ann@example.com"_qs, const QString &password = u"pw"_qs)
{
    return sdk::XMLDocWrapper::createXMLDocumentForLogin({{u"ID"_qs, id}, {u"Password"_qs, password}}).XMLData();
}

QVariantMap readLogin(const Response &response)
{
    QString error;
    return sdk::ReplyTreeReader::dictionaryForXMLString(QString::fromUtf8(response.body), &error)
        .value_or(QVariantMap {});
}

class CloudServerTest : public ::testing::Test
{
protected:
    CloudServerProcess server;
};

TEST_F(CloudServerTest, AnswersALoginWithACopReplyAndLogsTheRequest)
{
    ASSERT_EQ(server.start(R"({"accounts": [{"ID": "ann@example.com", "Password": "pw"}]})"), std::nullopt);
    const QByteArray document = loginDocument();
    const Response response = send(server.url(u"/1/login/get"_qs), document, server.caCertificates());
    ASSERT_EQ(response.error, QNetworkReply::NoError) << response.body.constData();
    EXPECT_EQ(response.httpStatus, 200);
    const auto read = QvReplyStatus::readReply(QString::fromUtf8(response.body),
                                               *QvReplyStatus::serviceStatusForOperation(1), 1);
    EXPECT_FALSE(read.errorPage);
    EXPECT_EQ(read.reply.value(u"Login-Status"_qs), u"1"_qs);

    const QList<QJsonObject> log = server.logEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].value(u"method"_qs).toString(), u"POST"_qs);
    EXPECT_EQ(log[0].value(u"path"_qs).toString(), u"/1/login/get"_qs);
    EXPECT_EQ(log[0].value(u"body"_qs).toString().toUtf8(), document);
    const QJsonObject headers = log[0].value(u"headers"_qs).toObject();
    EXPECT_EQ(headers.value(u"Content-Type"_qs).toString(), u"application/xml"_qs);
    EXPECT_EQ(headers.value(u"User-Agent"_qs).toString(), u"Velmora/0.0 MacOSX/10.15 User/Login"_qs);
    EXPECT_FALSE(log[0].value(u"time"_qs).toString().isEmpty());
}

TEST_F(CloudServerTest, CertificateHoldsForLocalhostToo)
{
    ASSERT_EQ(server.start(), std::nullopt);
    QUrl url = server.url(u"/1/user/get"_qs);
    url.setHost(u"localhost"_qs);
    EXPECT_EQ(send(url, loginDocument(), server.caCertificates()).error, QNetworkReply::NoError);
}

TEST_F(CloudServerTest, WithoutTheRunsCATheHandshakeFails)
{
    ASSERT_EQ(server.start(), std::nullopt);
    EXPECT_EQ(send(server.url(u"/1/login/get"_qs), loginDocument(), {}).error, QNetworkReply::SslHandshakeFailedError);
    EXPECT_TRUE(server.logEntries().isEmpty());
}

TEST_F(CloudServerTest, AnUnrelatedCertificateFailsTheHandshake)
{
    ASSERT_EQ(server.start({}, CloudServerProcess::Certificate::Unrelated), std::nullopt);
    EXPECT_EQ(send(server.url(u"/1/login/get"_qs), loginDocument(), server.caCertificates()).error,
              QNetworkReply::SslHandshakeFailedError);
    EXPECT_TRUE(server.logEntries().isEmpty());
}

TEST_F(CloudServerTest, AnswersWhatTheSeedTellsIt)
{
    ASSERT_EQ(server.start(R"({"answers": {
        "/1/sync/get": {"errorPage": {"title": "Service Unavailable", "status": 503}},
        "/1/user/put": {"Errno": "7", "Message": "Taken", "ErrorCode": "E-21"},
        "/1/macro/get": {"Errno": 1, "Message": "Found"}}})"),
              std::nullopt);
    const auto trusted = server.caCertificates();

    const Response page = send(server.url(u"/1/sync/get"_qs), "<COP/>", trusted);
    EXPECT_EQ(page.httpStatus, 503);
    const auto pageRead = QvReplyStatus::readReply(QString::fromUtf8(page.body),
                                                   *QvReplyStatus::serviceStatusForOperation(4), 103);
    EXPECT_TRUE(pageRead.errorPage);
    EXPECT_EQ(pageRead.reply.value(u"Server-Status"_qs), u"Service Unavailable"_qs);

    const Response taken = send(server.url(u"/1/user/put"_qs), "<COP/>", trusted);
    const auto takenRead = QvReplyStatus::readReply(QString::fromUtf8(taken.body),
                                                    *QvReplyStatus::serviceStatusForOperation(2), 2);
    EXPECT_EQ(takenRead.reply.value(u"Registration-Status"_qs), u"E-21"_qs);
    EXPECT_EQ(takenRead.reply.value(u"Message"_qs), u"Taken"_qs);

    const Response found = send(server.url(u"/1/macro/get"_qs), "<COP/>", trusted);
    const auto foundRead = QvReplyStatus::readReply(QString::fromUtf8(found.body),
                                                    *QvReplyStatus::serviceStatusForOperation(9), 9);
    EXPECT_EQ(foundRead.reply.value(u"Macros-Status"_qs), u"1"_qs);
    EXPECT_EQ(foundRead.reply.value(u"Message"_qs), u"Found"_qs);
}

TEST_F(CloudServerTest, OtherRequestsAreRefusedAndStillLogged)
{
    ASSERT_EQ(server.start(), std::nullopt);
    const auto trusted = server.caCertificates();
    EXPECT_EQ(send(server.url(u"/1/nothing/get"_qs), "<COP/>", trusted).httpStatus, 404);
    EXPECT_EQ(send(server.url(u"/1/login/get"_qs), {}, trusted, "GET").httpStatus, 405);
    const Response notCOP = send(server.url(u"/1/login/get"_qs), "not xml", trusted);
    EXPECT_EQ(notCOP.httpStatus, 400);
    EXPECT_EQ(QvReplyStatus::getServerErrorResponse(QString::fromUtf8(notCOP.body)), u"Bad Request"_qs);
    const QList<QJsonObject> log = server.logEntries();
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].value(u"path"_qs).toString(), u"/1/nothing/get"_qs);
    EXPECT_EQ(log[1].value(u"method"_qs).toString(), u"GET"_qs);
    EXPECT_EQ(log[2].value(u"body"_qs).toString(), u"not xml"_qs);
}

TEST_F(CloudServerTest, RefusesABrokenSeed)
{
    EXPECT_NE(server.start("{not json"), std::nullopt);
}

TEST_F(CloudServerTest, SignsInItsAccounts)
{
    ASSERT_EQ(server.start(R"({"accounts": [{"ID": "ann@example.com", "Password": "pw"},
                                            {"ID": "bob@example.com", "Password": "pw", "locked": true}]})"),
              std::nullopt);
    const auto trusted = server.caCertificates();
    using sdk::QvReplyStatus;
    const QStringList user {u"COP"_qs, u"User"_qs};

    const QVariantMap signedIn = readLogin(send(server.url(u"/1/login/get"_qs), loginDocument(), trusted));
    EXPECT_EQ(QvReplyStatus::plainStatus(signedIn), u"1"_qs);
    const auto token = QvReplyStatus::textAtPath(signedIn, user + QStringList {u"Token"_qs});
    ASSERT_TRUE(token);
    EXPECT_GE(token->size(), 32);
    EXPECT_TRUE(QvReplyStatus::textAtPath(signedIn, user + QStringList {u"ID"_qs}));
    EXPECT_TRUE(QvReplyStatus::textAtPath(signedIn, {u"COP"_qs, u"RequestStatus"_qs, u"Timestamp"_qs}));
    const QVariantMap again = readLogin(send(server.url(u"/1/login/get"_qs), loginDocument(), trusted));
    EXPECT_NE(QvReplyStatus::textAtPath(again, user + QStringList {u"Token"_qs}), token);

    struct Refusal
    {
        QString id;
        QString password;
        QString errorCode;
    };
    for (const Refusal &refusal : {Refusal {u"ann@example.com"_qs, u"PW"_qs, u"1002"_qs},
                                   Refusal {u"eve@example.com"_qs, u"pw"_qs, u"1002"_qs},
                                   Refusal {u"bob@example.com"_qs, u"pw"_qs, u"1003"_qs}}) {
        const QVariantMap refused =
            readLogin(send(server.url(u"/1/login/get"_qs), loginDocument(refusal.id, refusal.password), trusted));
        EXPECT_FALSE(QvReplyStatus::isSuccess(QvReplyStatus::plainStatus(refused))) << refusal.id.toStdString();
        EXPECT_EQ(QvReplyStatus::errorCodeStatus(refused), refusal.errorCode) << refusal.id.toStdString();
        EXPECT_FALSE(QvReplyStatus::textAtPath(refused, user + QStringList {u"Token"_qs}));
    }
}

TEST_F(CloudServerTest, WaitsDropsOrRedirectsWhenTold)
{
    ASSERT_EQ(server.start(R"({"answers": {
        "/1/user/get": {"delayMs": 600},
        "/1/macro/get": {"drop": true},
        "/1/macro/post": {"redirect": "/1/macro/put"},
        "/1/macro/put": {"Errno": "5", "Message": "Here"}}})"),
              std::nullopt);
    const auto trusted = server.caCertificates();

    const Response late = send(server.url(u"/1/user/get"_qs), "<COP/>", trusted);
    EXPECT_EQ(late.error, QNetworkReply::NoError);
    EXPECT_GE(late.milliseconds, 600);
    // The route's own answer, late: no session, so not signed in.
    EXPECT_EQ(sdk::QvReplyStatus::plainStatus(readLogin(late)), u"2"_qs);

    const Response dropped = send(server.url(u"/1/macro/get"_qs), "<COP/>", trusted);
    EXPECT_NE(dropped.error, QNetworkReply::NoError);
    EXPECT_EQ(dropped.httpStatus, 0);

    const Response moved = send(server.url(u"/1/macro/post"_qs), "<COP/>", trusted);
    EXPECT_EQ(moved.url.path(), u"/1/macro/put"_qs);
    EXPECT_EQ(sdk::QvReplyStatus::plainStatus(readLogin(moved)), u"5"_qs);
    // Qt sends a request again when a kept-alive connection closes under it,
    // so the dropped one may be logged more than once.
    const QList<QJsonObject> log = server.logEntries();
    ASSERT_GE(log.size(), 4);
    EXPECT_EQ(log[log.size() - 2].value(u"path"_qs).toString(), u"/1/macro/post"_qs);
    EXPECT_EQ(log.back().value(u"path"_qs).toString(), u"/1/macro/put"_qs);
    EXPECT_EQ(log.back().value(u"body"_qs).toString(), u"<COP/>"_qs);
}

TEST_F(CloudServerTest, ASettingsListNamesDataURLsThatItServesOverHttps)
{
    ASSERT_EQ(server.start(), std::nullopt);
    const auto trusted = server.caCertificates();
    const auto item = [](const char *path, const char *name, const char *data) {
        return QStringLiteral("<COP><User><ID>ann</ID></User><Setting><Name>%1</Name><Path>%2</Path>"
                              "<OriginalSize>3</OriginalSize><Data>%3</Data></Setting><Product><Name>Pad</Name>"
                              "</Product></COP>")
            .arg(QLatin1String(name), QLatin1String(path), QLatin1String(data))
            .toUtf8();
    };
    for (const QByteArray &body : {item("A", "one", "b25l"), item("A\\B", "two", "dHdv"), item("AB", "other", "x")})
        ASSERT_EQ(QvReplyStatus::plainStatus(readLogin(send(server.url(u"/1/setting/put"_qs), body, trusted))), u"0"_qs);

    const QVariantMap list = readLogin(send(server.url(u"/1/settingslist/get"_qs),
                                            "<COP><User><ID>ann</ID></User><Setting><Name/><Path>A</Path></Setting>"
                                            "<Product><Name>Pad</Name></Product></COP>",
                                            trusted));
    const QVariantList settings =
        list.value(u"COP"_qs).toMap().value(u"SettingsList"_qs).toMap().value(u"Setting"_qs).toList();
    ASSERT_EQ(settings.size(), 2);  // "A" and below it, not "AB"
    QStringList data;
    for (const QVariant &setting : settings) {
        const QUrl address(QvReplyStatus::textAtPath(setting.toMap(), {u"Data"_qs}).value_or(QString()));
        EXPECT_EQ(address.scheme(), u"https"_qs);
        const Response fetched = send(address, {}, trusted, "GET");
        EXPECT_EQ(fetched.httpStatus, 200);
        data.append(QString::fromUtf8(fetched.body));
    }
    EXPECT_EQ(data, (QStringList {u"b25l"_qs, u"dHdv"_qs}));

    // A "%" at either end of the path matches anything there.
    const auto namesListed = [&](const QString &path) {
        const QVariantMap answer = readLogin(send(
            server.url(u"/1/settingslist/get"_qs),
            QStringLiteral("<COP><User><ID>ann</ID></User><Setting><Name/><Path>%1</Path></Setting>"
                           "<Product><Name>Pad</Name></Product></COP>")
                .arg(path)
                .toUtf8(),
            trusted));
        QStringList names;
        const QVariant listed = answer.value(u"COP"_qs).toMap().value(u"SettingsList"_qs).toMap().value(u"Setting"_qs);
        const QVariantList entries = listed.typeId() == QMetaType::QVariantList ? listed.toList() : QVariantList {listed};
        for (const QVariant &setting : entries)
            if (auto name = QvReplyStatus::textAtPath(setting.toMap(), {u"Name"_qs}))
                names.append(*name);
        return names;
    };
    EXPECT_EQ(namesListed(u"A%"_qs), (QStringList {u"one"_qs, u"two"_qs, u"other"_qs}));
    EXPECT_EQ(namesListed(u"%B"_qs), (QStringList {u"two"_qs, u"other"_qs}));
    EXPECT_EQ(namesListed(u"%\\B%"_qs), (QStringList {u"two"_qs}));

    // The save time is seconds since 1970; a test may set it.
    ASSERT_EQ(QvReplyStatus::plainStatus(readLogin(send(
                  server.url(u"/1/setting/put"_qs),
                  "<COP><User><ID>ann</ID></User><Setting><Name>set</Name><Path>S</Path><OriginalSize>1</OriginalSize>"
                  "<Data>eA==</Data><SaveTimestamp>1500000000</SaveTimestamp></Setting><Product><Name>Pad</Name>"
                  "</Product></COP>",
                  trusted))),
              u"0"_qs);
    const QVariantMap saved = readLogin(send(server.url(u"/1/settingslist/get"_qs),
                                             "<COP><User><ID>ann</ID></User><Setting><Name/><Path>S</Path></Setting>"
                                             "<Product><Name>Pad</Name></Product></COP>",
                                             trusted));
    EXPECT_EQ(QvReplyStatus::textAtPath(saved, {u"COP"_qs, u"SettingsList"_qs, u"Setting"_qs, u"SaveTimestamp"_qs}),
              std::optional<QString>(u"1500000000"_qs));
    for (const QVariant &setting : settings)
        EXPECT_GT(QvReplyStatus::textAtPath(setting.toMap(), {u"SaveTimestamp"_qs}).value_or(QString()).toLongLong(),
                  1500000000);
    EXPECT_EQ(send(server.url(u"/1/settingdata?id=none"_qs), {}, trusted, "GET").httpStatus, 404);
    EXPECT_EQ(send(server.url(u"/1/settingdata"_qs), {}, trusted).httpStatus, 405);
}

} // namespace
} // namespace qv::cloudserver
