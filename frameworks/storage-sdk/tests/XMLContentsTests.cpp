// The "Contents" encoding of profile and macro uploads, and Base64 reading.
#include "frameworks/storage-sdk/Classes/QvUtility/XMLDocWrapper.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace qv::sdk {
namespace {

QVariantMap contents(const char *json)
{
    return QJsonDocument::fromJson(json).object().toVariantMap();
}

// The document with the indentation between elements taken out.
QString compact(const QString &base64)
{
    QString document = QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
    QStringList lines = document.split(u'\n');
    for (QString &line : lines)
        line = line.trimmed();
    return lines.join(QString());
}

struct ContentsCase
{
    const char *name;
    const char *contents;
    const char *document;
};

const ContentsCase kContents[] = {
    {"EmptyDictionaryIsOneEmptyContent", "{}", "<Content/>"},
    {"ValuesAtTheFirstLevel", R"({"A":"x","B":2})", "<Content><A>x</A><B>2</B></Content>"},
    {"ThirdLevelDictionaryKeySplitsIntoId", R"({"L1":{"L2":{"Button 3":{"K":"v"}}}})",
     R"(<Content><L1><L2><Button id="3"><K>v</K></Button></L2></L1></Content>)"},
    {"FourthLevelKeyWithTwoSpacesKeepsTheRestAsId", R"({"a":{"b":{"c d":{"Key 2 b":"not written"}}}})",
     R"(<Content><a><b><c id="d"><Key id="2 b"/></c></b></a></Content>)"},
    {"FourthLevelDictionaryIsNotSplitAndHoldsTheFifth", R"({"a":{"b":{"c":{"d":{"e":"5","f":6}}}}})",
     "<Content><a><b><c><d><e>5</e><f>6</f></d></c></b></a></Content>"},
    {"ThirdLevelValueIsNotSplit", R"({"a":{"b":{"c":"v"}}})", "<Content><a><b><c>v</c></b></a></Content>"},
    {"DictionaryBelowTheFifthLevelIsLeftOut", R"({"a":{"b":{"c":{"d":{"e":{"x":"1"},"f":"2"}}}}})",
     "<Content><a><b><c><d><f>2</f></d></c></b></a></Content>"},
    {"KeysThatAreNoNamesAreLeftOut",
     R"({"a b":"1","<x/>":"2","ok":{"in valid":{"z":"3"},"k":"4"},"m":{"n":{" lead":{"q":"5"},"9 x":{"q":"6"}}}})",
     "<Content><m><n/></m><ok><k>4</k></ok></Content>"},
    {"IdIsEscaped", R"({"a":{"b":{"c \"&<":{"k":"v&"}}}})",
     R"(<Content><a><b><c id="&quot;&amp;&lt;"><k>v&amp;</k></c></b></a></Content>)"},
};

void PrintTo(const ContentsCase &row, std::ostream *os)
{
    *os << row.name;
}

class ContentsTable : public ::testing::TestWithParam<ContentsCase>
{
};

TEST_P(ContentsTable, EncodesTheDocument)
{
    const ContentsCase &row = GetParam();
    EXPECT_EQ(compact(XMLDocWrapper::generateXMLString(contents(row.contents))).toStdString(), row.document);
}

INSTANTIATE_TEST_SUITE_P(XMLDocWrapper, ContentsTable, ::testing::ValuesIn(kContents),
                         [](const auto &info) { return std::string(info.param.name); });

// A Contents dictionary whose document is exactly the given number of bytes.
QVariantMap contentsOfSize(qsizetype bytes)
{
    for (qsizetype length = 0; length < bytes; ++length) {
        const QVariantMap candidate {{QStringLiteral("K"), QString(length, u'x')}};
        const QString base64 = XMLDocWrapper::generateXMLString(candidate);
        if (QByteArray::fromBase64(base64.toLatin1()).size() == bytes)
            return candidate;
    }
    return {};
}

TEST(XMLDocWrapper, Base64LinesOf64CharactersJoinedByCRLF)
{
    const QString exact = XMLDocWrapper::generateXMLString(contentsOfSize(48));
    ASSERT_EQ(QByteArray::fromBase64(exact.toLatin1()).size(), 48);
    EXPECT_EQ(exact.size(), 64);
    EXPECT_FALSE(exact.contains(u'\r') || exact.contains(u'\n'));

    const QString longer = XMLDocWrapper::generateXMLString(contentsOfSize(49));
    ASSERT_EQ(QByteArray::fromBase64(longer.toLatin1()).size(), 49);
    const QStringList lines = longer.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 64);
    EXPECT_TRUE(lines[1].endsWith(u"=="_qs));
    EXPECT_FALSE(longer.endsWith(u'\n'));
}

struct DecodeCase
{
    const char *name;
    QString text;
    QString decoded;
};

void PrintTo(const DecodeCase &row, std::ostream *os)
{
    *os << row.name;
}

class DecodeTable : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeTable, Decodes)
{
    EXPECT_EQ(XMLDocWrapper::decodeBase64(GetParam().text), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(
    XMLDocWrapper, DecodeTable,
    ::testing::Values(DecodeCase {"Plain", u"aGVsbG8="_qs, u"hello"_qs},
                      DecodeCase {"LineBreaksAndOtherCharactersSkipped", u"aGVs\r\nbG8*=\n"_qs, u"hello"_qs},
                      DecodeCase {"UTF8", u"Wm/Dqw=="_qs, u"Zo\u00eb"_qs},
                      DecodeCase {"NotUTF8ReadAsLatin1", u"Wm/r"_qs, u"Zo\u00eb"_qs},
                      DecodeCase {"Empty", QString(), QString(u""_qs)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(XMLDocWrapper, ContentsRoundTripThroughDecodeBase64)
{
    const QString base64 = XMLDocWrapper::generateXMLString(contents(R"({"Zoë":{"a":"ü"}})"));
    EXPECT_EQ(compact(QString::fromLatin1(XMLDocWrapper::decodeBase64(base64).toUtf8().toBase64())),
              u"<Content><Zoë><a>ü</a></Zoë></Content>"_qs);
}

} // namespace
} // namespace qv::sdk
