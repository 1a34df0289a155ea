// The direct binary reader against the libplist path: for every fixture and
// every tree the writer writes, PropertyList::decode (direct reader first)
// gives exactly what PlistLibplistReader::decode gives, value types,
// dates, errors and all; and the cases the reader leaves to libplist are
// left, not misread.
#include "platform/foundation/PlistBinaryCheck.h"
#include "platform/foundation/PlistBinaryReader.h"
#include "platform/foundation/PlistLibplistReader.h"
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

using qv::PlistBinaryCheck;
using qv::PlistBinaryReader;
using qv::PropertyList;

namespace {

// Same type and value all the way down; reals bit for bit; dates by instant
// and time spec.
testing::AssertionResult sameTree(const QVariant &a, const QVariant &b, const QString &path = QStringLiteral("/"))
{
    if (a.typeId() != b.typeId())
        return testing::AssertionFailure() << qPrintable(path) << ": type " << a.typeName() << " vs "
                                           << b.typeName();
    switch (a.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap(), y = b.toMap();
        if (x.keys() != y.keys())
            return testing::AssertionFailure() << qPrintable(path) << ": keys differ";
        for (auto it = x.cbegin(); it != x.cend(); ++it) {
            if (auto r = sameTree(it.value(), y.value(it.key()), path + it.key() + '/'); !r)
                return r;
        }
        return testing::AssertionSuccess();
    }
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList(), y = b.toList();
        if (x.size() != y.size())
            return testing::AssertionFailure() << qPrintable(path) << ": " << x.size() << " vs " << y.size()
                                               << " elements";
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (auto r = sameTree(x[i], y[i], path + QString::number(i) + '/'); !r)
                return r;
        }
        return testing::AssertionSuccess();
    }
    case QMetaType::Double: {
        const double x = a.toDouble(), y = b.toDouble();
        if (std::memcmp(&x, &y, sizeof x) == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << qPrintable(path) << ": " << x << " vs " << y;
    }
    case QMetaType::QDateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        if (x == y && x.timeSpec() == y.timeSpec())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << qPrintable(path) << ": " << qPrintable(x.toString(Qt::ISODateWithMs))
                                           << " vs " << qPrintable(y.toString(Qt::ISODateWithMs));
    }
    default:
        if (a == b)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << qPrintable(path) << ": " << qPrintable(a.toString()) << " vs "
                                           << qPrintable(b.toString());
    }
}

QByteArray be(quint64 v, int size)
{
    QByteArray out;
    for (int i = size - 1; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xff));
    return out;
}

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

QByteArray realObject(double seconds, char marker = char(0x23))
{
    quint64 bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    return QByteArray(1, marker) + be(bits, 8);
}

QByteArray dateObject(double seconds) { return realObject(seconds, char(0x33)); }

// A one-byte or UTF-16 string object of up to 14 units.
QByteArray ascii(const QByteArray &text) { return char(0x50 | text.size()) + text; }
QByteArray utf16(std::initializer_list<char16_t> units)
{
    QByteArray out(1, char(0x60 | int(units.size())));
    for (const char16_t u : units)
        out += be(u, 2);
    return out;
}

// Raw objects laid out as a bplist00 (one-byte references), object 0 on top.
QByteArray bplist(const std::vector<QByteArray> &objects)
{
    QByteArray out("bplist00");
    QByteArray table;
    for (const QByteArray &object : objects) {
        table += be(quint64(out.size()), 4);
        out += object;
    }
    const quint64 tableAt = quint64(out.size());
    out += table;
    out += QByteArray(6, '\0');
    out += char(4);
    out += char(1);
    out += be(objects.size(), 8);
    out += be(0, 8);
    out += be(tableAt, 8);
    return out;
}

// A container of references to the objects numbered in `refs`.
QByteArray container(char kind, std::initializer_list<int> refs)
{
    QByteArray out(1, char(kind | (kind == char(0xD0) ? refs.size() / 2 : refs.size())));
    for (const int r : refs)
        out += char(r);
    return out;
}
QByteArray arrayOf(std::initializer_list<int> refs) { return container(char(0xA0), refs); }
QByteArray dictOf(std::initializer_list<int> keysThenValues) { return container(char(0xD0), keysThenValues); }

std::optional<QVariant> direct(const QByteArray &bytes)
{
    PlistBinaryCheck check(bytes);
    if (!check.run().isEmpty())
        return std::nullopt;
    return PlistBinaryReader::read(bytes, check, PropertyList::kMaxDepth);
}

// Both paths agree on the value and on the reason; `readDirectly` says whether
// the direct reader is meant to take the bytes or leave them to libplist.
void expectSameAsLibplist(const QByteArray &bytes, bool readDirectly)
{
    QString viaReader;
    QString viaLibplist;
    const QVariant fast = PropertyList::decode(bytes, &viaReader);
    const QVariant reference = qv::PlistLibplistReader::decode(bytes, &viaLibplist);
    EXPECT_EQ(viaReader, viaLibplist);
    EXPECT_TRUE(sameTree(fast, reference));
    EXPECT_EQ(direct(bytes).has_value(), readDirectly);
    if (const std::optional<QVariant> own = direct(bytes)) {
        EXPECT_TRUE(sameTree(*own, reference));
    }
}

struct Fixture
{
    const char *what;
    std::vector<QByteArray> objects;
    bool readDirectly = true;
};

TEST(PlistBinaryReader, FixturesReadAsLibplistReadsThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Fixture fixtures[] = {
        {"booleans", {arrayOf({1, 2}), hex("08"), hex("09")}},
        {"integers of every width",
         {arrayOf({1, 2, 3, 4, 5, 6, 7}), hex("10ff"), hex("110102"), hex("12ffffffff"), hex("13fffffffffffffffe"),
          hex("138000000000000000"), hex("14000000000000000000000000000000" "07"),
          hex("14000000000000000000000000000000" "ff")}},
        {"sixteen bytes above INT64_MAX", {hex("140000000000000000ffffffffffffffff")}},
        {"reals", {arrayOf({1, 2, 3, 4, 5, 6, 7}), hex("223fc00000"), realObject(0.1), realObject(-0.0),
                   realObject(nan), realObject(inf), realObject(-inf), realObject(1e308)}},
        {"dates within [2001, 2069)",
         // (1.4805 and 721692800.4035: libplist's getter rounds them down, a
         // plain rounding of the milliseconds up.)
         {arrayOf({1, 2, 3, 4, 5, 6, 7}), dateObject(0), dateObject(721692800), dateObject(721692800.123456),
          dateObject(1.4805), dateObject(721692800.4035), dateObject(2147483646.9996), dateObject(1.0004999999)}},
        {"dates before 2001 and after 2069",
         {arrayOf({1, 2, 3, 4, 5}), dateObject(-0.25), dateObject(-347155200.5), dateObject(3e9),
          dateObject(3e10 + 0.0005), dateObject(721692800.5)}},
        {"a date out of range", {dateObject(1e20)}, false},
        {"a date that is not a number", {dateObject(nan)}, false},
        {"strings", {arrayOf({1, 2, 3, 4, 5}), ascii("plain"), ascii(""), utf16({0xe9, 't', 0xe9}),
                     utf16({0xd83d, 0xde00, ' ', 'x'}), utf16({0x65e5, 0x672c, 0xfffe, 0xffff})}},
        {"a long string", {QByteArray("\x5f\x10\x20") + QByteArray(32, 'a')}},
        {"data", {arrayOf({1, 2, 3}), hex("40"), hex("4310 80ff"), QByteArray("\x4f\x10\x14") + QByteArray(20, '\xee')}},
        {"a string alone on top", {ascii("top")}},
        {"shared keys and values",
         {arrayOf({1, 1, 4}), dictOf({2, 3, 5, 5}), ascii("a"), ascii("b"), dictOf({2, 5}), hex("1007")}},
        {"keys out of order", {dictOf({1, 2, 3, 3}), ascii("zeta"), ascii("alpha"), hex("09")}},
        {"UTF-16 keys", {dictOf({1, 2}), utf16({0xe9, 'x'}), hex("08")}},
        {"empty containers", {arrayOf({1, 2}), arrayOf({}), dictOf({})}},
        // Left to libplist: it reads these its own way, or not at all.
        {"a one-byte string above 0x7f", {ascii("caf\xc3\xa9")}, false},
        {"a one-byte string that is not UTF-8", {ascii("\xff\xfe")}, false},
        {"a one-byte string holding U+0000", {ascii(QByteArray("a\0b", 3))}, false},
        {"a UTF-16 string holding U+0000", {utf16({'a', 0, 'b'})}, false},
        {"an empty UTF-16 string", {utf16({})}, false},
        {"a byte-order mark first", {utf16({0xfeff, 'a'})}, false},
        {"a byte-order mark later", {utf16({'a', 0xfeff})}},
        {"a lone high surrogate", {utf16({'a', 0xd83d})}, false},
        {"a lone low surrogate", {utf16({0xde00, 'a'})}, false},
        {"a high surrogate before a letter", {utf16({0xd83d, 'a', 0xde00})}, false},
        {"a key named twice", {dictOf({1, 1, 2, 3}), ascii("k"), hex("1001"), hex("1002")}, false},
        {"a key above 0x7f", {dictOf({1, 2}), ascii("\xc3\xa9"), hex("09")}, false},
        {"a cycle", {arrayOf({0})}, false},
        {"a dictionary key that is a number", {dictOf({1, 1}), hex("1001")}, false},
        {"a null object", {hex("00")}, false},
        {"a UID", {hex("8001")}, false},
    };
    for (const Fixture &f : fixtures) {
        SCOPED_TRACE(f.what);
        expectSameAsLibplist(bplist(f.objects), f.readDirectly);
    }
}

QVariantList numbered(int count, int every)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(i % every == 0 ? QVariant(QStringLiteral("entry %1").arg(i)) : QVariant(i * 7));
    return list;
}

QVariant nested(int depth)
{
    QVariant v = QVariantMap {{"leaf", true}};
    for (int i = 1; i < depth; ++i)
        v = QVariantList {v};
    return v;
}

TEST(PlistBinaryReader, WhatTheCodecWritesReadsAsLibplistReadsIt)
{
    const QVariantMap profile {{"ProfileID", 7},
                               {"Name", "Profile 7 \u00e9\U0001F600"},
                               {"Active", true},
                               {"Brightness", 0.75},
                               {"Colour", QByteArray("\x10\x80\xff", 3)},
                               {"Modified", QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC)},
                               {"Born", QDateTime::fromMSecsSinceEpoch(-86400001, Qt::UTC)},
                               {"Keys", QVariantList {QVariantMap {{"page", 7}, {"argument", 4}},
                                                      QVariantMap {{"page", 7}, {"argument", 5}}}}};
    const QVariant trees[] = {
        profile,
        QVariantMap {{"min", std::numeric_limits<qint64>::min()},
                     {"max", std::numeric_limits<qint64>::max()},
                     {"umax", QVariant::fromValue(std::numeric_limits<quint64>::max())},
                     {"nan", std::numeric_limits<double>::quiet_NaN()},
                     {"tiny", std::numeric_limits<double>::denorm_min()}},
        QVariantMap {{"data", QByteArray(70000, 'x')}, {"list", numbered(40, 2)}},
        QVariantMap {{"list", numbered(70000, 3)}},
        QVariantList {QString(), QByteArray(), QVariantList {}, QVariantMap {}},
        nested(PropertyList::kMaxDepth),
        QStringLiteral("alone"),
    };
    for (const QVariant &tree : trees) {
        QString error;
        const QByteArray bytes = PropertyList::toBinary(tree, &error);
        ASSERT_FALSE(bytes.isEmpty()) << qPrintable(error);
        SCOPED_TRACE(bytes.left(64).toHex().constData());
        expectSameAsLibplist(bytes, true);
    }
}

} // namespace
