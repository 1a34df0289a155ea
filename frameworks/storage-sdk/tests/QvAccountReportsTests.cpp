// Device plug-in reports, feedback uploads and product registrations
// against the test cloud service.
#include "frameworks/storage-sdk/tests/CloudClientFixture.h"

#include "frameworks/storage-sdk/Classes/QvUtility/QvCoreUtility.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvMIMEAdditions.h"

#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>

#include <set>

namespace qv::sdk {
namespace {

constexpr char kAccount[] = R"({"accounts": [{"ID": "ann@example.com", "Password": "pw"}],
                                "products": [{"PID": "4660", "VID": "4886", "Name": "Falcon"}]})";

class AccountReportsTest : public ServiceClientTest
{
protected:
    void SetUp() override
    {
        ServiceClientTest::SetUp();
        startClient(kAccount);
    }

    // The ID and Token of a signed-in session.
    QVariantMap signIn()
    {
        const QVariantMap reply = ask(&QvStorageSDKInterface::LoginWithCredentials,
                                      {{u"ID"_qs, u"ann@example.com"_qs}, {u"Password"_qs, u"pw"_qs}});
        return {{u"ID"_qs, reply.value(u"ID"_qs)}, {u"Token"_qs, reply.value(u"Token"_qs)}};
    }
};

QVariantMap with(QVariantMap base, const QVariantMap &more)
{
    for (auto entry = more.cbegin(); entry != more.cend(); ++entry)
        base.insert(entry.key(), entry.value());
    return base;
}

TEST_F(AccountReportsTest, PlugReportsEachEndInTheirOwnReply)
{
    const QVariantMap session = signIn();
    const QVariantMap device {{u"PID"_qs, u"4660"_qs}, {u"VID"_qs, u"4886"_qs}, {u"SN"_qs, u"SN-1"_qs}};
    // Both in flight at once.
    client->DevicePluginWithInfo(with(session, device));
    client->DevicePlugoutWithInfo(with(session, device));
    ASSERT_TRUE(waitForReplies(recorder, 3));
    std::set<int> operations;
    for (std::size_t i = 1; i < recorder.replies.size(); ++i) {
        const QVariantMap &reply = recorder.replies[i].reply;
        operations.insert(reply.value(u"Operation"_qs).toInt());
        EXPECT_EQ(reply.value(u"DevicePlugin-Status"_qs), u"0"_qs);
        EXPECT_EQ(reply.value(u"Message"_qs), reply.value(u"Operation"_qs) == 19 ? u"Device plugged in"_qs
                                                                                 : u"Device plugged out"_qs);
        EXPECT_EQ(reply.size(), 3);
    }
    EXPECT_EQ(operations, (std::set<int> {19, 20}));

    const QVariantMap refused = ask(&QvStorageSDKInterface::DevicePlugoutWithInfo, device);
    EXPECT_EQ(refused.value(u"DevicePlugin-Status"_qs), u"2"_qs);
    EXPECT_EQ(refused.value(u"Operation"_qs), 20);
}

TEST_F(CloudClientTest, APlugReplyWithoutAMessageIsPostedWithTheKeysItHas)
{
    startServer(R"({"answers": {"/1/deviceplugin/get": {"redirect": "/documents/plugged.xml"}},
                    "documents": {"/documents/plugged.xml": "<COP><Status><Errno>0</Errno></Status></COP>"}})");
    ReplyRecorder recorder;
    const auto client = QvStorageSDKInterface::init();
    client->SetDelegate(&recorder);
    client->DevicePluginWithInfo({{u"PID"_qs, 1}});
    ASSERT_TRUE(waitForReplies(recorder, 1));
    EXPECT_EQ(recorder.replies[0].reply, (QVariantMap {{u"DevicePlugin-Status"_qs, u"0"_qs}, {u"Operation"_qs, 19}}));
}

// A form body's parts: name to the bytes of its value, with the count of
// closing delimiters and what follows the last one.
struct FormBody
{
    std::map<QString, QByteArray> parts;
    QString fileName;
    int closings = 0;
    QByteArray afterClosing;
};

FormBody readForm(const QByteArray &body, const QString &boundary)
{
    FormBody form;
    const QByteArray closing = "\r\n--" + boundary.toUtf8() + "--\r\n";
    form.closings = int(body.count(closing));
    const qsizetype end = body.lastIndexOf(closing);
    form.afterClosing = end < 0 ? QByteArray() : body.mid(end + closing.size());
    const QByteArray delimiter = "--" + boundary.toUtf8() + "\r\n";
    static const QRegularExpression kName(u"name=\"([^\"]*)\"(; filename=\"([^\"]*)\")?"_qs);
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0 && at < end) {
        const qsizetype headStart = at + delimiter.size();
        const qsizetype headEnd = body.indexOf("\r\n\r\n", headStart);
        qsizetype next = body.indexOf(delimiter, headEnd);
        const qsizetype valueEnd = next < 0 || next > end ? end : next - 2;
        const QString head = QString::fromUtf8(body.mid(headStart, headEnd - headStart));
        const QRegularExpressionMatch match = kName.match(head);
        QByteArray value = body.mid(headEnd + 4, valueEnd - headEnd - 4);
        if (match.hasCaptured(3))
            form.fileName = match.captured(3);
        // The last field part keeps its own CR LF before the next delimiter.
        else if (value.endsWith("\r\n"))
            value.chop(2);
        form.parts[match.captured(1)] = value;
        at = next < 0 || next > end ? -1 : next;
    }
    return form;
}

TEST_F(AccountReportsTest, AFeedbackReportIsOneFormUploadWithItsFileAndOneClosingDelimiter)
{
    QTemporaryDir folder;
    const QString archive = folder.filePath(u"logs/report.zip"_qs);
    ASSERT_TRUE(QDir().mkpath(folder.filePath(u"logs"_qs)));
    const QByteArray bytes("PK\x03\x04\x00\xff\xfe binary\r\n--", 18);
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    const QVariantMap report {{u"product"_qs, u"Falcon"_qs}, {u"category"_qs, u"Bug"_qs}, {u"title"_qs, u"Keys"_qs},
                              {u"description"_qs, u"Line one\nline two"_qs}, {u"quorvik_id"_qs, u"42"_qs},
                              {u"language"_qs, u"en"_qs}, {u"device"_qs, u"Falcon"_qs},
                              {u"serial_number"_qs, u"SN-1"_qs}, {u"firmware_version"_qs, u"1.4"_qs}};
    const QVariantMap withFile = ask(&QvStorageSDKInterface::SendFeedbackWithInfo,
                                     with(report, {{u"fileAttachment"_qs, archive}}));
    EXPECT_EQ(withFile, (QVariantMap {{u"SendFeedback-Status"_qs, u"{\"status\":\"received\"}"_qs},
                                      {u"Operation"_qs, 23}}));
    const QVariantMap without = ask(&QvStorageSDKInterface::SendFeedbackWithInfo, report);
    EXPECT_EQ(without.value(u"Operation"_qs), 23);

    const QList<QJsonObject> log = server.logEntries();
    ASSERT_EQ(log.size(), 2);
    const QString boundary = QvMIMEAdditions::MIMEBoundary();
    EXPECT_TRUE(boundary.startsWith(u"----_=_QuorvikFeedback_"_qs) && boundary.endsWith(u"_=_----"_qs));
    const std::map<QString, QByteArray> fields {
        {u"product"_qs, "Falcon"}, {u"category"_qs, "Bug"}, {u"title"_qs, "Keys"},
        {u"description"_qs, "Line one\nline two"}, {u"quorvik_id"_qs, "42"}, {u"language"_qs, "en"},
        {u"device"_qs, "Falcon"}, {u"serial_number"_qs, "SN-1"}, {u"firmware_version"_qs, "1.4"},
        {u"version"_qs, "0.0"}, {u"os"_qs, QvCoreUtility::getSystemName().toUtf8()}, {u"os_version"_qs, "10.15"},
        {u"os_language"_qs, QvCoreUtility::getSystemLanguage().toUtf8()}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].value(u"path"_qs).toString(), u"/report/submit"_qs);
        const QJsonObject headers = log[i].value(u"headers"_qs).toObject();
        EXPECT_EQ(headers.value(u"Content-Type"_qs).toString(), u"multipart/form-data; boundary="_qs + boundary);
        EXPECT_EQ(headers.value(u"Content-Transfer-Encoding"_qs).toString(), u"8bit"_qs);
        EXPECT_EQ(headers.value(u"User-Agent"_qs).toString(), u"Velmora/0.0 MacOSX/10.15 User/Login"_qs);
        const QByteArray body = log[i].contains(u"bodyBase64"_qs)
            ? QByteArray::fromBase64(log[i].value(u"bodyBase64"_qs).toString().toLatin1())
            : log[i].value(u"body"_qs).toString().toUtf8();
        const FormBody form = readForm(body, boundary);
        EXPECT_EQ(form.closings, 1);
        EXPECT_TRUE(form.afterClosing.isEmpty());
        std::map<QString, QByteArray> sent = form.parts;
        if (i == 0) {
            EXPECT_EQ(sent[u"zip_log"_qs], bytes);
            EXPECT_EQ(form.fileName, archive);
            EXPECT_TRUE(body.contains("filename=\"" + archive.toUtf8()
                                      + "\"\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n" + bytes
                                      + "\r\n--" + boundary.toUtf8() + "--\r\n"));
            sent.erase(u"zip_log"_qs);
        } else {
            // The closing delimiter follows the last field part.
            EXPECT_TRUE(body.endsWith("\r\n\r\n--" + boundary.toUtf8() + "--\r\n"));
            EXPECT_FALSE(body.contains("zip_log"));
        }
        EXPECT_EQ(sent, fields);
    }
}

TEST_F(AccountReportsTest, AnUnreadableAttachmentIsAnEmptyFilePart)
{
    const QVariantMap reply = ask(&QvStorageSDKInterface::SendFeedbackWithInfo,
                                  {{u"title"_qs, u"x"_qs}, {u"fileAttachment"_qs, u"/nonexistent/report.zip"_qs}});
    EXPECT_EQ(reply.value(u"Operation"_qs), 23);
    const QList<QJsonObject> log = server.logEntries();
    ASSERT_EQ(log.size(), 1);
    const FormBody form = readForm(log[0].value(u"body"_qs).toString().toUtf8(), QvMIMEAdditions::MIMEBoundary());
    EXPECT_EQ(form.parts.at(u"zip_log"_qs), QByteArray());
    EXPECT_EQ(form.parts.at(u"title"_qs), QByteArray("x"));
    EXPECT_EQ(form.closings, 1);
}

TEST_F(AccountReportsTest, ARegistrationRefusedWithMinusOneCarriesOnlyItsStatus)
{
    const QVariantMap reply = ask(&QvStorageSDKInterface::SendWarrantyWithInfo,
                                  {{u"PID"_qs, u"4660"_qs}, {u"SN"_qs, u"SN-1"_qs}, {u"Token"_qs, u"stale"_qs}});
    EXPECT_EQ(reply, (QVariantMap {{u"SendWarranty-Status"_qs, u"-1"_qs}, {u"Message"_qs, u"Not signed in"_qs},
                                   {u"Operation"_qs, 24}}));
}

TEST_F(AccountReportsTest, RegistrationsAreListedQueriedAndRemoved)
{
    const QVariantMap session = signIn();
    const QVariantMap device = ask(&QvStorageSDKInterface::SendWarrantyWithInfo,
                                   with(session, {{u"PID"_qs, u"4660"_qs}, {u"VID"_qs, u"4886"_qs},
                                                  {u"SN"_qs, u"SN-1"_qs}, {u"PurchaseCountry"_qs, u"NZ"_qs}}));
    EXPECT_EQ(device.value(u"SendWarranty-Status"_qs), u"0"_qs);
    const QVariantMap registered = device.value(u"DeviceContents"_qs).toMap().value(u"Device"_qs).toMap();
    EXPECT_EQ(registered.size(), 12);
    EXPECT_EQ(registered.value(u"ProdName"_qs), u"Falcon"_qs);
    EXPECT_EQ(registered.value(u"PurchaseCountry"_qs), u"NZ"_qs);
    EXPECT_EQ(registered.value(u"ResultCode"_qs), u"0"_qs);
    EXPECT_FALSE(device.contains(u"ItemContents"_qs));

    for (const char *code : {"P-2", "P-3"}) {
        const QVariantMap item = ask(&QvStorageSDKInterface::SendWarrantyWithInfo,
                                     with(session, {{u"ProdCode"_qs, QLatin1String(code)}, {u"SN"_qs, u"S"_qs + QLatin1String(code)}}));
        const QVariantMap record = item.value(u"ItemContents"_qs).toMap().value(u"Item"_qs).toMap();
        EXPECT_EQ(record.size(), 10);
        EXPECT_EQ(record.value(u"ProdName"_qs), u""_qs);
    }

    const QVariantMap listed = ask(&QvStorageSDKInterface::GetWarrantyInfo, session);
    const QVariantMap items = listed.value(u"ItemContents"_qs).toMap();
    ASSERT_EQ(items.keys(), (QStringList {u"1"_qs, u"2"_qs, u"3"_qs}));
    EXPECT_EQ(items.value(u"1"_qs).toMap().value(u"SN"_qs), u"SN-1"_qs);
    EXPECT_EQ(items.value(u"2"_qs).toMap().value(u"ProdCode"_qs), u"P-2"_qs);
    EXPECT_EQ(items.value(u"3"_qs).toMap().value(u"ProdCode"_qs), u"P-3"_qs);
    EXPECT_FALSE(listed.contains(u"DeviceContents"_qs));

    // The unregistered second device (ResultCode "6") keeps its position.
    const QVariantMap queried = ask(&QvStorageSDKInterface::GetSpecifiedDeviceWarrantyInfo,
                                    with(session, {{u"a"_qs, QVariantMap {{u"Product id"_qs, u"4660"_qs}, {u"DeviceSerialNumber"_qs, u"SN-1"_qs}}},
                                                   {u"b"_qs, QVariantMap {{u"Product id"_qs, u"4660"_qs}, {u"DeviceSerialNumber"_qs, u"SN-9"_qs}}},
                                                   {u"c"_qs, QVariantMap {{u"Product id"_qs, u"4660"_qs}, {u"DeviceSerialNumber"_qs, u"SN-1"_qs}}}}));
    EXPECT_EQ(queried.value(u"Operation"_qs), 27);
    EXPECT_EQ(queried.value(u"DeviceContents"_qs).toMap().keys(), (QStringList {u"1"_qs, u"3"_qs}));

    const QVariantMap removed = ask(&QvStorageSDKInterface::RemoveWarrantyInfo,
                                    with(session, {{u"OS"_qs, u"Linux"_qs}, {u"Model"_qs, u"Desk"_qs},
                                                   {u"ProdCode"_qs, u"P-2"_qs}, {u"SN"_qs, u"SP-2"_qs}}));
    EXPECT_EQ(removed.value(u"Operation"_qs), 26);
    EXPECT_EQ(removed.value(u"PlatformContents"_qs).toMap(),
              (QVariantMap {{u"Platform"_qs, QVariantMap {{u"ResultCode"_qs, u"6"_qs}, {u"ResultMsg"_qs, u"Not registered"_qs}}}}));
    EXPECT_EQ(removed.value(u"ItemContents"_qs).toMap(),
              (QVariantMap {{u"Item"_qs, QVariantMap {{u"ResultCode"_qs, u"0"_qs}, {u"ResultMsg"_qs, u"Removed"_qs}}}}));
    EXPECT_EQ(ask(&QvStorageSDKInterface::GetWarrantyInfo, session).value(u"ItemContents"_qs).toMap().size(), 2);
}

} // namespace
} // namespace qv::sdk
