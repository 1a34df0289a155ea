// The component records of module documents and component lists, and the
// form upload's text, without a server.
#include "frameworks/storage-sdk/Classes/QvUtility/QvComponentDocuments.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvMIMEAdditions.h"
#include "frameworks/storage-sdk/Classes/QvUtility/ReplyTreeReader.h"

#include <gtest/gtest.h>

namespace qv::sdk {
namespace {

TEST(QvComponentDocuments, AModuleDocumentIsSearchedFromTheFirstOpeningTag)
{
    const QString document = u"<x><Name>A</Name><Name>B</Name><PackageVersion>1</PackageVersion>"
                             "<DownloadURL>https://h/p?a=1&amp;b=2&amp;c</DownloadURL>"
                             "<ReleaseNotes>n &lt; m</ReleaseNotes><SHA256>ff</SHA256></x>"_qs;
    const QVariantMap record = QvComponentDocuments::moduleRecord(document);
    EXPECT_EQ(record, (QVariantMap {{u"Name"_qs, u"A"_qs}, {u"PackageVersion"_qs, u"1"_qs}, {u"FileSize"_qs, u""_qs},
                                    {u"RebootRequired"_qs, u""_qs}, {u"DownloadURL"_qs, u"https://h/p?a=1&b=2&c"_qs},
                                    {u"ReleaseNotes"_qs, u"n &lt; m"_qs}, {u"SHA256"_qs, u"ff"_qs}}));
    // Notes with either tag missing are absent; nothing is read past the text.
    for (const QString &notes : {u"<ReleaseNotes>open"_qs, u"close</ReleaseNotes>"_qs, u"</ReleaseNotes><ReleaseNotes>"_qs})
        EXPECT_FALSE(QvComponentDocuments::moduleRecord(notes).contains(u"ReleaseNotes"_qs)) << notes.toStdString();
    EXPECT_EQ(QvComponentDocuments::textOfTag(u"<Name>"_qs, u"Name"_qs), std::nullopt);
}

TEST(QvComponentDocuments, AComponentListKeepsNamedModulesInOrder)
{
    const QByteArray list = "<?xml version=\"1.0\"?><c:List xmlns:c=\"urn:c\"><c:Module>\n\t<c:Name>A\n</c:Name>\n\t"
                            "<c:ReleaseNotes>line\nnext</c:ReleaseNotes><c:Signature>c2ln</c:Signature></c:Module>"
                            "<Module><Name></Name></Module><Module><Name>B</Name><FileSize>3</FileSize></Module></c:List>";
    QString error;
    const std::optional<QVariantList> records = QvComponentDocuments::componentListRecords(list, &error);
    ASSERT_TRUE(records) << error.toStdString();
    ASSERT_EQ(records->size(), 2);
    EXPECT_EQ(records->at(0).toMap(),
              (QVariantMap {{u"Name"_qs, u"A"_qs}, {u"PackageVersion"_qs, u""_qs}, {u"FileSize"_qs, u""_qs},
                            {u"RebootRequired"_qs, u""_qs}, {u"DownloadURL"_qs, u""_qs},
                            {u"ReleaseNotes"_qs, u"line\nnext"_qs}, {u"Signature"_qs, u"c2ln"_qs}}));
    EXPECT_EQ(records->at(1).toMap().value(u"FileSize"_qs), u"3"_qs);
    EXPECT_FALSE(records->at(1).toMap().contains(u"SHA256"_qs));
}

TEST(QvComponentDocuments, AComponentListThatIsNotStrictXmlIsRefused)
{
    const QByteArray deep = QByteArray("<a>").repeated(ReplyTreeReader::kMaxDepth + 1);
    const QByteArray cases[] = {
        "<List><Module><Name>A</Name></List>",
        "<!DOCTYPE List [<!ENTITY e \"x\">]><List><Module><Name>&e;</Name></Module></List>",
        "<List><Module><Name>&e;</Name></Module></List>",
        deep + QByteArray("</a>").repeated(ReplyTreeReader::kMaxDepth + 1),
        "not xml",
    };
    for (const QByteArray &document : cases) {
        QString error;
        EXPECT_EQ(QvComponentDocuments::componentListRecords(document, &error), std::nullopt) << document.left(60).toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(QvMIMEAdditions, FieldPartsEndInTheOneClosingDelimiterOfTheProcessBoundary)
{
    const QString boundary = QvMIMEAdditions::MIMEBoundary();
    EXPECT_EQ(boundary, QvMIMEAdditions::MIMEBoundary());
    EXPECT_TRUE(boundary.startsWith(u"----_=_QuorvikFeedback_"_qs));
    EXPECT_EQ(QvMIMEAdditions::multipartMIMEStringWithDictionary({{u"a"_qs, u"1"_qs}, {u"b"_qs, u"é"_qs}}),
              u"--%1\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n"
              "--%1\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\né\r\n\r\n--%1--\r\n"_qs.arg(boundary));
    EXPECT_EQ(QvMIMEAdditions::multipartMIMEDataWithFile({{u"a"_qs, u"1"_qs}}, u"/t/l.zip"_qs, QByteArray("\0z", 2)),
              (u"--%1\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n\r\n--%1\r\n"
               "Content-Disposition: form-data; name=\"zip_log\"; filename=\"/t/l.zip\"\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\n\r\n"_qs.arg(boundary).toUtf8()
               + QByteArray("\0z", 2) + u"\r\n--%1--\r\n"_qs.arg(boundary).toUtf8()));
}

} // namespace
} // namespace qv::sdk
