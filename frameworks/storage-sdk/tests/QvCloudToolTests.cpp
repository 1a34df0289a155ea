// The qv-cloud tool: documents of requests given as JSON, and the JSON of a
// reply body's tree and status forms.
#include "frameworks/storage-sdk/qv-cloud/QvCloudTool.h"

#include "testing/cloud-server/CloudServerProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::sdk {
namespace {

struct ToolRun
{
    int status;
    QString out;
    QString err;
};

ToolRun run(const QStringList &arguments, QString input = {})
{
    QString out;
    QString err;
    QTextStream inStream(&input, QIODevice::ReadOnly);
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = QvCloudTool::run(arguments, inStream, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}

TEST(QvCloudTool, PrintsTheDocumentOfARequest)
{
    const ToolRun login = run({u"document"_qs, u"1"_qs, uR"({"ID":"a@b.c"})"_qs});
    EXPECT_EQ(login.status, 0);
    EXPECT_EQ(login.out, u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<COP>\n  <User>\n    <ID>a@b.c</ID>\n"
                         u"    <Password/>\n  </User>\n</COP>\n"_qs);

    const ToolRun sync = run({u"document"_qs, u"4/103"_qs, uR"({"PID":1,"VID":2,"x":{"PID":3}})"_qs});
    EXPECT_EQ(sync.status, 0);
    EXPECT_EQ(sync.out.count(u"<Device>"_qs), 1) << sync.out.toStdString();
    EXPECT_FALSE(sync.out.contains(u"<User"_qs));

    const ToolRun profile = run({u"document"_qs, u"6"_qs, uR"({"Contents":{"a":{"b":{"Button 3":{"Key 2 b":1}}}}})"_qs});
    const qsizetype start = profile.out.indexOf(u"<Content>"_qs) + 9;
    const QString base64 = profile.out.mid(start, profile.out.indexOf(u"</Content>"_qs) - start);
    const QByteArray content = QByteArray::fromBase64(base64.toLatin1());
    EXPECT_TRUE(content.contains(R"(<Button id="3">)")) << content.constData();
    EXPECT_TRUE(content.contains(R"(<Key id="2 b"/>)")) << content.constData();
}

TEST(QvCloudTool, RefusesWhatItCannotDo)
{
    for (const QStringList &arguments : {QStringList {u"document"_qs, u"23"_qs, u"{}"_qs},
                                         QStringList {u"document"_qs, u"4/99"_qs, u"{}"_qs},
                                         QStringList {u"document"_qs, u"1"_qs, u"[1]"_qs},
                                         QStringList {u"document"_qs, u"x"_qs, u"{}"_qs},
                                         QStringList {u"frobnicate"_qs}, QStringList {}}) {
        const ToolRun refused = run(arguments);
        EXPECT_EQ(refused.status, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(refused.out.isEmpty());
        EXPECT_FALSE(refused.err.isEmpty());
    }
    const ToolRun help = run({u"--help"_qs});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(u"usage: qv-cloud document"_qs));
}

QJsonObject parse(const QByteArray &body)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(u"reply"_qs));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(body);
    file.close();
    const ToolRun parsed = run({u"parse"_qs, file.fileName()});
    EXPECT_EQ(parsed.status, 0) << parsed.err.toStdString();
    return QJsonDocument::fromJson(parsed.out.toUtf8()).object();
}

TEST(QvCloudTool, ParsePrintsTheTreeAndTheStatusForms)
{
    const QJsonObject reply = parse("<COP>\n<Status>\n\t\t<Errno>\n\t\t3\n</Errno>\n<Message>No</Message>\n</Status>\n"
                                    "<RequestStatus><ErrorList><Error><ErrorCode>E9</ErrorCode></Error><Error/>"
                                    "</ErrorList></RequestStatus></COP>");
    EXPECT_FALSE(reply.value(u"errorPage"_qs).toBool());
    const QJsonObject status = reply.value(u"status"_qs).toObject();
    EXPECT_EQ(status.value(u"plain"_qs).toString(), u"3"_qs);
    EXPECT_EQ(status.value(u"error-code"_qs).toString(), u"E9"_qs);
    EXPECT_TRUE(status.value(u"text"_qs).toString().startsWith(u"<COP>"_qs));
    EXPECT_EQ(reply.value(u"Message"_qs).toString(), u"No"_qs);
    const QJsonObject errorList = reply.value(u"tree"_qs)[u"COP"_qs][u"RequestStatus"_qs][u"ErrorList"_qs].toObject();
    EXPECT_EQ(errorList.value(u"Error"_qs).toArray().size(), 2);
}

TEST(QvCloudTool, ParseOfAnErrorPageGivesItsTitle)
{
    const QJsonObject page = parse("<!DOCTYPE html>\n<html><head><title>Service Unavailable</title></head><body><br></body></html>");
    EXPECT_TRUE(page.value(u"errorPage"_qs).toBool());
    EXPECT_EQ(page.value(u"Server-Status"_qs).toString(), u"Service Unavailable"_qs);
    EXPECT_TRUE(page.value(u"tree"_qs).isNull());

    const QJsonObject empty = parse("");
    EXPECT_TRUE(empty.value(u"errorPage"_qs).toBool());
    EXPECT_EQ(empty.value(u"Server-Status"_qs).toString(), u""_qs);

    const QJsonObject notUTF8 = parse("<a>\xff</a>");
    EXPECT_FALSE(notUTF8.value(u"errorPage"_qs).toBool());
    EXPECT_TRUE(notUTF8.value(u"status"_qs)[u"text"_qs].isNull());
}

TEST(QvCloudTool, SignsInWithThePasswordFromItsInputAndSendsAnyRequest)
{
    cloudserver::CloudServerProcess server;
    ASSERT_EQ(server.start(R"({"accounts": [{"ID": "ann@example.com", "Password": "s3cret"}]})"), std::nullopt);
    const QStringList where {u"--host"_qs, u"127.0.0.1:%1"_qs.arg(server.port()), u"--ca-file"_qs, server.caPath()};

    const ToolRun login = run(QStringList {u"login"_qs, u"--id"_qs, u"ann@example.com"_qs} + where, u"s3cret\n"_qs);
    ASSERT_EQ(login.status, 0) << login.err.toStdString();
    const QJsonObject reply = QJsonDocument::fromJson(login.out.toUtf8()).object();
    EXPECT_EQ(reply.value(u"Operation"_qs).toInt(), 1);
    EXPECT_EQ(reply.value(u"Login-Status"_qs).toString(), u"1"_qs);
    for (const char *key : {"ID", "Token", "Timestamp"})
        EXPECT_FALSE(reply.value(QLatin1String(key)).toString().isEmpty()) << key;
    EXPECT_FALSE(login.out.contains(u"s3cret"_qs));
    EXPECT_FALSE(login.err.contains(u"s3cret"_qs));

    const ToolRun sync = run(QStringList {u"request"_qs, u"4/103"_qs, uR"({"PID":1})"_qs} + where);
    ASSERT_EQ(sync.status, 0) << sync.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(sync.out.toUtf8()).object().value(u"Operation"_qs).toInt(), 103);

    for (const QString &operation : {u"4/99"_qs, u"28"_qs, u"0"_qs, u"5/1"_qs, u"x"_qs}) {
        const ToolRun refused = run(QStringList {u"request"_qs, operation, u"{}"_qs} + where);
        EXPECT_EQ(refused.status, 2) << operation.toStdString();
    }
    EXPECT_EQ(run({u"login"_qs, u"--host"_qs, u"x"_qs}).status, 2);

    const QList<QJsonObject> log = server.logEntries();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].value(u"path"_qs).toString(), u"/1/login/get"_qs);
    EXPECT_TRUE(log[0].value(u"body"_qs).toString().contains(u"<Password>s3cret</Password>"_qs));
    EXPECT_EQ(log[1].value(u"path"_qs).toString(), u"/1/sync/get"_qs);
}

TEST(QvCloudTool, SignsUpWithPasswordsFromItsInputAndWaitsForAMigrationList)
{
    cloudserver::CloudServerProcess server;
    ASSERT_EQ(server.start(), std::nullopt);
    const QStringList where {u"--host"_qs, u"127.0.0.1:%1"_qs.arg(server.port()), u"--ca-file"_qs, server.caPath()};

    const ToolRun signUp = run(QStringList {u"request"_qs, u"2"_qs,
                                            uR"({"ID":"cat@example.com","Password1":"-","Password2":"-"})"_qs} + where,
                               u"pw one\npw one\n"_qs);
    ASSERT_EQ(signUp.status, 0) << signUp.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(signUp.out.toUtf8()).object().value(u"Registration-Status"_qs).toString(),
              u"0"_qs);
    const QList<QJsonObject> log = server.logEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].value(u"body"_qs).toString().contains(u"<Password2>pw one</Password2>"_qs));

    const ToolRun list = run(QStringList {u"request"_qs, u"14"_qs, uR"({"ForMigration":true,"ForAppID":1000})"_qs}
                             + where);
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    const QJsonObject reply = QJsonDocument::fromJson(list.out.toUtf8()).object();
    EXPECT_EQ(reply.value(u"ForAppID"_qs).toString(), u"1000"_qs);
    EXPECT_TRUE(reply.value(u"ForMigration"_qs).toBool());
}

} // namespace
} // namespace qv::sdk
