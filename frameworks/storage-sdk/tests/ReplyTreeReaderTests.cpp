// The reply reader: the tree of a reply as compact JSON, the text rule, and
// the bodies it refuses.
#include "frameworks/storage-sdk/Classes/QvUtility/ReplyTreeReader.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace qv::sdk {
namespace {

std::string treeJSON(const QVariantMap &tree)
{
    return QJsonDocument(QJsonObject::fromVariantMap(tree)).toJson(QJsonDocument::Compact).toStdString();
}

struct TreeCase
{
    const char *name;
    const char *body;
    const char *tree;
};

const TreeCase kTrees[] = {
    {"ErrnoZero", "<COP><Status><Errno>0</Errno></Status></COP>", R"({"COP":{"Status":{"Errno":{"text":"0"}}}})"},
    {"LineBreaksGiveEmptyTextAndTabsAreRemoved", "<COP>\n<Status>\n\t\t<Errno>\n\t\t0\n\t\t</Errno>\n</Status>\n</COP>",
     R"({"COP":{"Status":{"Errno":{"text":"0"},"text":""},"text":""}})"},
    {"SpacesAndCarriageReturnsStay", "<COP><Errno>  0</Errno><M>a&#13;b c</M></COP>",
     R"({"COP":{"Errno":{"text":"  0"},"M":{"text":"a\rb c"}}})"},
    {"RepeatedElementIsAList", "<COP><ErrorList><Error><ErrorCode>7</ErrorCode></Error><Error><ErrorCode>8</ErrorCode>"
                               "</Error></ErrorList></COP>",
     R"({"COP":{"ErrorList":{"Error":[{"ErrorCode":{"text":"7"}},{"ErrorCode":{"text":"8"}}]}}})"},
    {"ThreeRepeatedElements", "<a><b/><b/><b>x</b></a>", R"({"a":{"b":[{},{},{"text":"x"}]}})"},
    {"AttributeAndChildOfTheSameNameAreAList", R"(<a n="1"><n>2</n></a>)", R"({"a":{"n":["1",{"text":"2"}]}})"},
    {"AttributesAreEntries", R"(<a x="1" y="&lt;2"/>)", R"({"a":{"x":"1","y":"<2"}})"},
    {"CDATAOnlyHasNoText", "<a><b><![CDATA[x<y]]></b></a>", R"({"a":{"b":{}}})"},
    {"CommentsAndInstructionsLeftOut", "<?xml version=\"1.0\"?><!-- c --><a><?pi x?><b><!-- y -->z</b></a>",
     R"({"a":{"b":{"text":"z"}}})"},
    {"SharedBufferGoesToTheNextElementThatEnds", "<a>x<b>y</b>z</a>", R"({"a":{"b":{"text":"xy"},"text":"z"}})"},
    {"TextReplacesAnAttributeOfThatName", R"(<a text="attr">body</a>)", R"({"a":{"text":"body"}})"},
    {"EntitiesResolved", "<a>&lt;&amp;&gt;&quot;&apos;&#65;&#x42;</a>", R"({"a":{"text":"<&>\"'AB"}})"},
    {"QualifiedNamesAsWritten", R"(<p:a xmlns:p="urn:x"><p:b>1</p:b></p:a>)",
     R"({"p:a":{"p:b":{"text":"1"},"xmlns:p":"urn:x"}})"},
    {"EmptyElementHasNoText", "<a><b/></a>", R"({"a":{"b":{}}})"},
};

void PrintTo(const TreeCase &row, std::ostream *os)
{
    *os << row.name;
}

class TreeTable : public ::testing::TestWithParam<TreeCase>
{
};

TEST_P(TreeTable, ReadsTheTree)
{
    QString error;
    const std::optional<QVariantMap> tree = ReplyTreeReader::dictionaryForXMLData(GetParam().body, &error);
    ASSERT_TRUE(tree) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(treeJSON(*tree), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(ReplyTreeReader, TreeTable, ::testing::ValuesIn(kTrees),
                         [](const auto &info) { return std::string(info.param.name); });

QByteArray nested(int depth)
{
    QByteArray body;
    for (int i = 0; i < depth; ++i)
        body += "<e>";
    for (int i = 0; i < depth; ++i)
        body += "</e>";
    return body;
}

struct RefusedCase
{
    const char *name;
    QByteArray body;
};

void PrintTo(const RefusedCase &row, std::ostream *os)
{
    *os << row.name;
}

class RefusedTable : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedTable, IsNotWellFormed)
{
    QString error;
    EXPECT_FALSE(ReplyTreeReader::dictionaryForXMLData(GetParam().body, &error));
    EXPECT_FALSE(error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    ReplyTreeReader, RefusedTable,
    ::testing::Values(
        RefusedCase {"Empty", ""},
        RefusedCase {"HTMLPage", "<html><head><title>Service Unavailable</title></head><body><br></body></html>"},
        RefusedCase {"Truncated", "<COP><Status><Errno>0</Errno>"},
        RefusedCase {"TwoRoots", "<a/><b/>"},
        RefusedCase {"DocumentType", "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>"},
        RefusedCase {"DocumentTypeWithoutEntities", "<!DOCTYPE a><a/>"},
        RefusedCase {"ExternalEntity", "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>"},
        RefusedCase {"UndeclaredEntity", "<a>&nbsp;</a>"},
        RefusedCase {"DeeperThanTheCap", nested(ReplyTreeReader::kMaxDepth + 1)},
        RefusedCase {"VeryDeep", nested(100000)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReplyTreeReader, ReadsNestingUpToTheCap)
{
    QString error;
    EXPECT_TRUE(ReplyTreeReader::dictionaryForXMLData(nested(ReplyTreeReader::kMaxDepth), &error))
        << error.toStdString();
}

TEST(ReplyTreeReader, NoTextGivesNoTreeAndNoError)
{
    QString error;
    EXPECT_FALSE(ReplyTreeReader::dictionaryForXMLString(QString(), &error));
    EXPECT_TRUE(error.isEmpty());
}

TEST(ReplyTreeReader, ReadsTheUTF8OfText)
{
    const std::optional<QVariantMap> tree =
        ReplyTreeReader::dictionaryForXMLString(u"<a>Zo\u00eb \u65e5</a>"_qs, nullptr);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->value(u"a"_qs).toMap().value(u"text"_qs).toString(), u"Zo\u00eb \u65e5"_qs);
}

TEST(ReplyTreeReader, ManySiblingsMakeOneList)
{
    QByteArray body = "<a>";
    for (int i = 0; i < 20000; ++i)
        body += "<b/>";
    body += "</a>";
    const std::optional<QVariantMap> tree = ReplyTreeReader::dictionaryForXMLData(body, nullptr);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->value(u"a"_qs).toMap().value(u"b"_qs).toList().size(), 20000);
}

} // namespace
} // namespace qv::sdk
