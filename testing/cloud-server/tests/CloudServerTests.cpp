// The test cloud service over HTTPS with the run's certificates: COP
// replies, told answers, the request log, and TLS refused where the
// certificate is not trusted.
#include "testing/cloud-server/CloudServerProcess.h"

#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"
#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocWrapper.h"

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
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(reply->isFinished());
    return {reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

QByteArray loginDocument()
{
    return sdk::XMLDocWrapper::createXMLDocumentForLogin({{u"ID"_qs, u"ann@example.com"_qs}, {u"Password"_qs, u"pw"_qs}})
        .XMLData();
}

class CloudServerTest : public ::testing::Test
{
protected:
    CloudServerProcess server;
};

TEST_F(CloudServerTest, AnswersALoginWithACopReplyAndLogsTheRequest)
{
    ASSERT_EQ(server.start(), std::nullopt);
    const QByteArray document = loginDocument();
    const Response response = send(server.url(u"/1/login/get"_qs), document, server.caCertificates());
    ASSERT_EQ(response.error, QNetworkReply::NoError) << response.body.constData();
    EXPECT_EQ(response.httpStatus, 200);
    const auto read = QvReplyStatus::readReply(QString::fromUtf8(response.body),
                                               *QvReplyStatus::serviceStatusForOperation(1), 1);
    EXPECT_FALSE(read.errorPage);
    EXPECT_EQ(read.reply.value(u"Login-Status"_qs), u"0"_qs);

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

} // namespace
} // namespace qv::cloudserver
