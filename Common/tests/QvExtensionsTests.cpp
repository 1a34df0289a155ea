// The small extensions: UUID text, list queue, zero-terminated UTF-8 text
// and case-insensitive lookup.
#include "Common/QvArrayQueue.h"
#include "Common/QvDataUTF8.h"
#include "Common/QvDictionaryLookup.h"
#include "Common/QvStringUUID.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

TEST(QvStringUUID, CanonicalUpperCaseAndNew)
{
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    std::set<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString uuid = QvStringUUID::UUIDString();
        EXPECT_TRUE(form.match(uuid).hasMatch()) << uuid.toStdString();
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(QvArrayQueue, FirstInFirstOutAndEmptyGivesNothing)
{
    QList<std::shared_ptr<int>> list;
    EXPECT_FALSE(QvArrayQueue::dequeue(list).has_value());
    EXPECT_TRUE(list.isEmpty());

    QvArrayQueue::queue(list, std::make_shared<int>(1));
    QvArrayQueue::queue(list, std::make_shared<int>(2));
    const auto first = QvArrayQueue::dequeue(list);
    ASSERT_TRUE(first && *first);
    EXPECT_EQ(**first, 1);
    EXPECT_EQ(first->use_count(), 1); // handed over, the list keeps no reference
    EXPECT_EQ(list.size(), 1);

    QList<std::function<int()>> completions;
    QvArrayQueue::queue(completions, [] { return 7; });
    EXPECT_EQ((*QvArrayQueue::dequeue(completions))(), 7);
}

TEST(QvDataUTF8, TextBeforeTheFirstZeroByte)
{
    struct Row
    {
        QByteArray data;
        std::optional<QString> expected;
    };
    const Row rows[] = {
        {QByteArray("abc\0def", 7), QStringLiteral("abc")},
        {QByteArray("abc"), QStringLiteral("abc")},
        {QByteArray("\0abc", 4), QString()},
        {QByteArray("gr\xc3\xbc\xc3\x9f"), QStringLiteral("grüß")},
        {QByteArray(), std::nullopt},
        {QByteArray("bad \xff byte"), std::nullopt},
        {QByteArray("cut \xc3"), std::nullopt},
        {QByteArray("fine\0\xff", 6), QStringLiteral("fine")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.data.toHex().toStdString());
        const auto text = QvDataUTF8::convertToUTF8String(row.data);
        ASSERT_EQ(text.has_value(), row.expected.has_value());
        if (text) {
            EXPECT_EQ(*text, *row.expected);
        }
    }
}

TEST(QvDictionaryLookup, IgnoresCaseAndTakesTheFirstKeyInOrder)
{
    const QVariantMap dictionary {{"ProductID", 0x1234}, {"Name", "x"}};
    EXPECT_EQ(QvDictionaryLookup::objectForCaseInsensitiveKey(dictionary, u"productid"), QVariant(0x1234));
    EXPECT_EQ(QvDictionaryLookup::objectForCaseInsensitiveKey(dictionary, u"NAME"), QVariant("x"));
    EXPECT_FALSE(QvDictionaryLookup::objectForCaseInsensitiveKey(dictionary, u"product").isValid());
    EXPECT_FALSE(QvDictionaryLookup::objectForCaseInsensitiveKey({}, u"x").isValid());

    const QVariantMap twice {{"productid", 1}, {"PRODUCTID", 2}};
    EXPECT_EQ(QvDictionaryLookup::objectForCaseInsensitiveKey(twice, u"ProductID"), QVariant(2)); // "PRODUCTID" sorts first
}

} // namespace
