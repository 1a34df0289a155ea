#include "engine/storage/layerdoc/QvLayerFileName.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QvLayerFileName, OnlyTheUuidCharacterSetMakesAFileName)
{
    struct Case {
        const char *uuid;
        bool accepted;
    };
    const Case cases[] = {
        {"3F2504E0-4F89-11D3-9A0C-0305E82C3301", true},
        {"3f2504e0-4f89-11d3-9a0c-0305e82c3301", true},
        {"0", true},
        {"", false},
        {"../3F2504E0", false},
        {"..", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"-rf", false},
        {"3F2504E0 4F89", false},
        {"3F2504E0\n", false},
        {"G000", false},
        {"3F2504E0.xml", false},
        {"\xc3\xa9", false},
    };
    for (const Case &c : cases) {
        const QString uuid = QString::fromUtf8(c.uuid);
        EXPECT_EQ(QvLayerFileName::isUUIDFileName(uuid), c.accepted) << c.uuid;
        EXPECT_EQ(QvLayerFileName::documentFileName(uuid).has_value(), c.accepted) << c.uuid;
    }
    EXPECT_FALSE(QvLayerFileName::isUUIDFileName(QString(QvLayerFileName::kMaxLength + 1, u'A')));
    EXPECT_TRUE(QvLayerFileName::isUUIDFileName(QString(QvLayerFileName::kMaxLength, u'A')));
}

TEST(QvLayerFileName, DocumentNamesAndTheirUuids)
{
    EXPECT_EQ(QvLayerFileName::documentFileName("ABC-1"), QString("ABC-1.xml"));
    EXPECT_EQ(QvLayerFileName::uuidOfDocumentFileName("ABC-1.xml"), QString("ABC-1"));
    for (const char *name : {"ABC-1", "ABC-1.XML", ".xml", "../ABC.xml", "-A.xml", "dir/ABC.xml", "ABC.xml.xml"})
        EXPECT_FALSE(QvLayerFileName::uuidOfDocumentFileName(QString::fromUtf8(name))) << name;
}

} // namespace
} // namespace qv
