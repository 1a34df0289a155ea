#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <plist/plist.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

namespace qv {
// Readable test names and messages.
void PrintTo(PlistFormat format, std::ostream *os)
{
    *os << (format == PlistFormat::Binary ? "binary" : "XML");
}
} // namespace qv

using qv::PlistFormat;
using qv::PropertyList;

namespace {

constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();
constexpr quint64 kUInt64Max = std::numeric_limits<quint64>::max();

QString show(const QVariant &v)
{
    QString text;
    QDebug(&text) << v;
    return text.left(200);
}

// Equal values of equal types, all the way down (QVariant's own == converts
// between numeric types and would hide a bool read back as an integer).
testing::AssertionResult sameTree(const QVariant &actual, const QVariant &expected,
                                  const QString &path = QStringLiteral("$"))
{
    if (actual.typeId() != expected.typeId())
        return testing::AssertionFailure() << qPrintable(path) << ": type " << actual.typeName()
                                           << ", expected " << expected.typeName() << " ("
                                           << qPrintable(show(actual)) << ")";
    switch (expected.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap a = actual.toMap(), e = expected.toMap();
        if (a.keys() != e.keys())
            return testing::AssertionFailure() << qPrintable(path) << ": keys "
                                               << qPrintable(a.keys().join(',')) << ", expected "
                                               << qPrintable(e.keys().join(','));
        for (auto it = e.cbegin(); it != e.cend(); ++it) {
            if (auto r = sameTree(a.value(it.key()), it.value(), path + '.' + it.key()); !r)
                return r;
        }
        return testing::AssertionSuccess();
    }
    case QMetaType::QVariantList: {
        const QVariantList a = actual.toList(), e = expected.toList();
        if (a.size() != e.size())
            return testing::AssertionFailure() << qPrintable(path) << ": " << a.size()
                                               << " elements, expected " << e.size();
        for (qsizetype i = 0; i < e.size(); ++i) {
            if (auto r = sameTree(a[i], e[i], path + '[' + QString::number(i) + ']'); !r)
                return r;
        }
        return testing::AssertionSuccess();
    }
    case QMetaType::Double: {
        const double a = actual.toDouble(), e = expected.toDouble();
        if ((std::isnan(a) && std::isnan(e)) || std::memcmp(&a, &e, sizeof a) == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << qPrintable(path) << ": " << a << ", expected " << e;
    }
    case QMetaType::QDateTime:
        if (actual.toDateTime() == expected.toDateTime() && actual.toDateTime().timeSpec() == Qt::UTC)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << qPrintable(path) << ": "
                                           << qPrintable(actual.toDateTime().toString(Qt::ISODateWithMs))
                                           << ", expected "
                                           << qPrintable(expected.toDateTime().toString(Qt::ISODateWithMs));
    default:
        if (actual == expected)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << qPrintable(path) << ": " << qPrintable(show(actual))
                                           << ", expected " << qPrintable(show(expected));
    }
}

QVariant i64(qint64 v) { return QVariant::fromValue<qint64>(v); }
QVariant u64(quint64 v) { return QVariant::fromValue<quint64>(v); }

QDateTime utc(const char *iso)
{
    QDateTime d = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
    d.setTimeSpec(Qt::UTC);
    return d;
}

QByteArray pseudoRandomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(rng.bounded(256));
    return bytes;
}

QVariant nestedLists(int depth)
{
    QVariant v = QVariantList{};
    for (int i = 1; i < depth; ++i)
        v = QVariantList{v};
    return v;
}

const char *formatName(PlistFormat f) { return f == PlistFormat::Binary ? "binary" : "XML"; }

// One tree that holds every kind of value; the Python interop scripts below
// describe the same tree.
QVariantMap sampleTree()
{
    const QVariantList shared{i64(1), i64(2)};
    return {
        {"true", true},
        {"false", false},
        {"zero", i64(0)},
        {"negative", i64(-5)},
        {"int64_min", i64(kInt64Min)},
        {"int64_max", i64(kInt64Max)},
        {"uint64_max", u64(kUInt64Max)},
        {"real", 0.1},
        {"huge", -1.5e300},
        {"text", QStringLiteral("plain")},
        {"unicode", QStringLiteral(u"Grüße, 世界, 😀")},
        {"markup", QStringLiteral("<a & b> \"quoted\"")},
        {"empty", QString()},
        {"data", [] {
             QByteArray all;
             for (int i = 0; i < 256; ++i)
                 all.append(char(i));
             return all;
         }()},
        {"no_data", QByteArray()},
        {"date", utc("2024-02-29T12:34:56Z")},
        {"old_date", utc("1969-07-20T20:17:40Z")},
        {"list", QVariantList{i64(1), QStringLiteral("two"), QVariantList{3.5, false}, QVariantMap{}}},
        {"no_list", QVariantList{}},
        {"nested", QVariantMap{{"a", QVariantMap{{"b", QVariantMap{{"c", QVariantList{true}}}}}}}},
        {"chunk", QVariantMap{{"qvdata", QByteArray::fromHex("0001").repeated(100)}, {"qvcontflag", i64(2)}}},
        {"shared", QVariantList{shared, shared}},
    };
}

// ---- round trips -----------------------------------------------------------

struct RoundTrip
{
    const char *name;
    QVariant input;
    QVariant expected; // invalid: same as input
};

std::vector<RoundTrip> roundTrips()
{
    QVariantMap wide;
    for (int i = 0; i < 5000; ++i)
        wide.insert(QStringLiteral("key %1").arg(i), i64(i));
    QVariantList longList;
    for (int i = 0; i < 20000; ++i)
        longList.append(i % 3 == 0 ? QVariant(i64(i)) : i % 3 == 1 ? QVariant(QString::number(i)) : QVariant(i % 2 == 0));
    return {
        {"true", true, {}},
        {"false", false, {}},
        {"int reads as qint64", 42, i64(42)},
        {"uint reads as qint64", 42u, i64(42)},
        {"negative int", -1, i64(-1)},
        {"qint64 min", i64(kInt64Min), {}},
        {"qint64 max", i64(kInt64Max), {}},
        {"quint64 max", u64(kUInt64Max), {}},
        {"quint64 just above qint64", u64(quint64(kInt64Max) + 1), {}},
        {"small quint64 reads as qint64", u64(7), i64(7)},
        {"double", 0.1, {}},
        {"huge double", -1.5e300, {}},
        {"denormal double", 5e-324, {}},
        {"infinity", std::numeric_limits<double>::infinity(), {}},
        {"negative infinity", -std::numeric_limits<double>::infinity(), {}},
        {"nan", std::numeric_limits<double>::quiet_NaN(), {}},
        {"float reads as double", 0.5f, 0.5},
        {"empty string", QString(), QString()},
        {"ascii string", QStringLiteral("hello world"), {}},
        {"unicode string", QStringLiteral(u"Grüße, 世界, ÿ, 😀🎮"), {}},
        {"markup in string", QStringLiteral("<key>&amp;</key> ]]> \"'"), {}},
        {"whitespace kept", QStringLiteral("  lead\n\ttrail  "), {}},
        {"empty data", QByteArray(), {}},
        {"all byte values", QByteArray::fromHex("00ff7f80") + pseudoRandomBytes(300, 1), {}},
        {"one megabyte of data", pseudoRandomBytes(1 << 20, 2), {}},
        {"empty dictionary", QVariantMap{}, {}},
        {"empty array", QVariantList{}, {}},
        {"bool and int kept apart", QVariantList{true, 1, false, 0},
         QVariantList{true, i64(1), false, i64(0)}},
        {"mixed dictionary",
         QVariantMap{{"b", true}, {"i", i64(3)}, {"s", QStringLiteral("x")}, {"d", QByteArray("y")},
                     {"r", 2.5}, {"l", QVariantList{}}, {"m", QVariantMap{}}},
         {}},
        {"unicode and markup keys",
         QVariantMap{{QStringLiteral(u"ключ"), i64(1)}, {QStringLiteral("<&>"), i64(2)}, {QString(), i64(3)}},
         {}},
        {"hash reads as map", QVariantHash{{"z", true}, {"a", false}}, QVariantMap{{"z", true}, {"a", false}}},
        {"string list reads as list", QStringList{"a", "b"},
         QVariantList{QStringLiteral("a"), QStringLiteral("b")}},
        {"equal containers stay separate", QVariantList{QVariantMap{}, QVariantMap{}, QVariantList{}, QVariantList{}}, {}},
        {"engine chunk", QVariantMap{{"qvdata", pseudoRandomBytes(32768, 3)}, {"qvcontflag", i64(2)}}, {}},
        {"five thousand keys", wide, {}},
        {"twenty thousand elements", longList, {}},
        {"nested to the depth limit", nestedLists(PropertyList::kMaxDepth), {}},
        {"sample tree", sampleTree(), {}},
    };
}

class PropertyListFormats : public testing::TestWithParam<PlistFormat>
{
};

TEST_P(PropertyListFormats, RoundTripsEveryKindOfValue)
{
    for (const RoundTrip &c : roundTrips()) {
        SCOPED_TRACE(c.name);
        QString error;
        const QByteArray bytes = PropertyList::encode(c.input, GetParam(), &error);
        ASSERT_FALSE(bytes.isEmpty()) << qPrintable(error);
        EXPECT_TRUE(error.isEmpty());
        PlistFormat detected{};
        const QVariant back = PropertyList::decode(bytes, &error, &detected);
        EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
        EXPECT_EQ(detected, GetParam());
        EXPECT_TRUE(sameTree(back, c.expected.isValid() ? c.expected : c.input));
    }
}

TEST_P(PropertyListFormats, DatesKeepTheirInstant)
{
    struct Case
    {
        QDateTime input;
        QDateTime binary; // what reads back from each format
        QDateTime xml;
    };
    const Case cases[] = {
        {utc("2001-01-01T00:00:00Z"), utc("2001-01-01T00:00:00Z"), utc("2001-01-01T00:00:00Z")},
        {utc("2024-02-29T12:34:56.789Z"), utc("2024-02-29T12:34:56.789Z"), utc("2024-02-29T12:34:56Z")},
        // before the reference date: whole seconds are rounded down, not toward it
        {utc("1969-07-20T20:17:40.500Z"), utc("1969-07-20T20:17:40.500Z"), utc("1969-07-20T20:17:40Z")},
        {utc("2000-12-31T23:59:59.999Z"), utc("2000-12-31T23:59:59.999Z"), utc("2000-12-31T23:59:59Z")},
        // beyond the 32-bit seconds of libplist's date setter
        {utc("1900-01-01T00:00:00Z"), utc("1900-01-01T00:00:00Z"), utc("1900-01-01T00:00:00Z")},
        {utc("2200-06-15T08:00:00.250Z"), utc("2200-06-15T08:00:00.250Z"), utc("2200-06-15T08:00:00Z")},
        {utc("1583-01-01T00:00:00Z"), utc("1583-01-01T00:00:00Z"), utc("1583-01-01T00:00:00Z")},
        {utc("9999-12-31T23:59:59Z"), utc("9999-12-31T23:59:59Z"), utc("9999-12-31T23:59:59Z")},
        {QDateTime(QDate(2020, 5, 1), QTime(10, 0), Qt::OffsetFromUTC, 2 * 3600), utc("2020-05-01T08:00:00Z"),
         utc("2020-05-01T08:00:00Z")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input.toString(Qt::ISODateWithMs).toStdString());
        QString error;
        const QVariant back = PropertyList::decode(PropertyList::encode(c.input, GetParam(), &error));
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
        EXPECT_TRUE(sameTree(back, GetParam() == PlistFormat::Binary ? c.binary : c.xml));
    }
}

TEST_P(PropertyListFormats, RefusesValuesWithoutAPropertyListForm)
{
    const std::pair<const char *, QVariant> cases[] = {
        {"invalid value", QVariant()},
        {"point", QPoint(1, 2)},
        {"url inside a list", QVariantList{QUrl("https://example.invalid/")}},
        {"nul in a string", QString(QChar(0)) + QStringLiteral("x")},
        {"nul in a key", QVariantMap{{QStringLiteral("a") + QChar(0), true}}},
        {"invalid date", QDateTime()},
        {"one level too deep", nestedLists(PropertyList::kMaxDepth + 1)},
        {"too deep inside a dictionary", QVariantMap{{"k", nestedLists(PropertyList::kMaxDepth)}}},
    };
    for (const auto &[name, value] : cases) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_TRUE(PropertyList::encode(value, GetParam(), &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Both, PropertyListFormats, testing::Values(PlistFormat::Binary, PlistFormat::Xml),
                         [](const auto &info) { return std::string(formatName(info.param)); });

TEST(PropertyList, WhatOnlyBinaryCarries)
{
    const std::pair<const char *, QVariant> cases[] = {
        {"control character", QStringLiteral("bell\x07")},
        {"year 1000", QVariant(utc("1000-01-01T00:00:00Z"))},
        {"year 12000", QVariant(QDateTime(QDate(12000, 1, 1), QTime(0, 0), Qt::UTC))},
    };
    for (const auto &[name, value] : cases) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_TRUE(PropertyList::toXml(value, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty());
        const QByteArray binary = PropertyList::toBinary(value, &error);
        ASSERT_FALSE(binary.isEmpty()) << qPrintable(error);
        EXPECT_TRUE(sameTree(PropertyList::decode(binary), value));
    }
    // XML has no negative zero.
    const double negativeZero = -0.0;
    EXPECT_TRUE(sameTree(PropertyList::decode(PropertyList::toBinary(negativeZero)), negativeZero));
    EXPECT_TRUE(sameTree(PropertyList::decode(PropertyList::toXml(negativeZero)), 0.0));
}

TEST(PropertyList, XmlNumbersIgnoreTheProcessLocale)
{
    const char *previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const QByteArray xml = PropertyList::toXml(QVariantList{1.5, -2.25e-7});
    const QVariant back = PropertyList::decode(xml);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(xml.contains("<real>1.5</real>")) << xml.constData();
    EXPECT_TRUE(sameTree(back, QVariantList{1.5, -2.25e-7}));
}

TEST(PropertyList, SafeFromSeveralThreadsAtOnce)
{
    const QVariantMap tree = sampleTree();
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                const PlistFormat format = (i + t) % 2 ? PlistFormat::Xml : PlistFormat::Binary;
                if (!sameTree(PropertyList::decode(PropertyList::encode(tree, format)), tree))
                    ++failures[t];
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(PropertyList, DecodeMapWantsADictionaryOnTop)
{
    QString error;
    const QVariantMap map{{"qvcontflag", i64(0)}};
    EXPECT_EQ(PropertyList::decodeMap(PropertyList::toBinary(map), &error), map);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(PropertyList::decodeMap(PropertyList::toBinary(QVariantList{map}), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(PropertyList::decodeMap(QByteArray("garbage"), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

// ---- files -------------------------------------------------------------------

TEST(PropertyListFile, WritesAtomicallyAndReadsEitherFormat)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.plist"));
    const QVariantMap first{{"format", QStringLiteral("xml")}};
    const QVariantMap second{{"format", QStringLiteral("binary")}};
    QString error;

    ASSERT_TRUE(PropertyList::writeFile(path, first, PlistFormat::Xml, &error)) << qPrintable(error);
    EXPECT_TRUE(sameTree(PropertyList::readFile(path, &error), first));
    ASSERT_TRUE(PropertyList::writeFile(path, second, PlistFormat::Binary, &error)) << qPrintable(error);
    EXPECT_TRUE(sameTree(PropertyList::readFile(path, &error), second));
    EXPECT_TRUE(error.isEmpty());

    // A tree that cannot be encoded leaves the file as it was.
    EXPECT_FALSE(PropertyList::writeFile(path, QVariantMap{{"bad", QPoint()}}, PlistFormat::Binary, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(sameTree(PropertyList::readFile(path), second));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.plist"});
}

TEST(PropertyListFile, ReportsWhatCannotBeReadOrWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    EXPECT_FALSE(PropertyList::readFile(dir.filePath("missing.plist"), &error).isValid());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(PropertyList::writeFile(dir.filePath("no/such/folder/x.plist"), QVariantMap{}, PlistFormat::Xml, &error));
    EXPECT_FALSE(error.isEmpty());

    QFile garbage(dir.filePath("garbage.plist"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("bplist00 not really");
    garbage.close();
    EXPECT_FALSE(PropertyList::readFile(garbage.fileName(), &error).isValid());
    EXPECT_FALSE(error.isEmpty());
}

// ---- other writers and readers -----------------------------------------------

constexpr const char *kPythonSample = R"py(
import datetime, plistlib, sys
shared = [1, 2]
SAMPLE = {
    "true": True, "false": False, "zero": 0, "negative": -5,
    "int64_min": -2**63, "int64_max": 2**63 - 1, "uint64_max": 2**64 - 1,
    "real": 0.1, "huge": -1.5e300, "text": "plain", "unicode": "Grüße, 世界, 😀",
    "markup": "<a & b> \"quoted\"", "empty": "",
    "data": bytes(range(256)), "no_data": b"",
    "date": datetime.datetime(2024, 2, 29, 12, 34, 56),
    "old_date": datetime.datetime(1969, 7, 20, 20, 17, 40),
    "list": [1, "two", [3.5, False], {}], "no_list": [],
    "nested": {"a": {"b": {"c": [True]}}},
    "chunk": {"qvdata": b"\x00\x01" * 100, "qvcontflag": 2},
    "shared": [shared, shared],
}
def same(a, b):
    if type(a) is not type(b):
        return False
    if isinstance(a, dict):
        return a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b
FORMATS = {"binary": plistlib.FMT_BINARY, "xml": plistlib.FMT_XML}
)py";

struct PythonRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

std::optional<PythonRun> runPython(const QString &script, const QStringList &args, const QByteArray &input = {})
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(python, QStringList{QStringLiteral("-c"), script} + args);
    if (!process.waitForStarted(10000))
        return std::nullopt;
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return PythonRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                     process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST_P(PropertyListFormats, PythonReadsWhatWeWrite)
{
    const QString script = QString::fromUtf8(kPythonSample) + QStringLiteral(R"py(
data = sys.stdin.buffer.read()
loaded = plistlib.loads(data, fmt=FORMATS[sys.argv[1]])
if not same(loaded, SAMPLE):
    print(repr(loaded), file=sys.stderr)
    sys.exit(1)
print("ok")
)py");
    const QByteArray bytes = PropertyList::encode(sampleTree(), GetParam());
    ASSERT_FALSE(bytes.isEmpty());
    const auto run = runPython(script, {GetParam() == PlistFormat::Binary ? "binary" : "xml"}, bytes);
    if (!run)
        GTEST_SKIP() << "python3 is not available";
    EXPECT_EQ(run->exitCode, 0) << run->err.constData();
    EXPECT_EQ(run->out.trimmed(), "ok");
}

TEST_P(PropertyListFormats, WeReadWhatPythonWrites)
{
    const QString script = QString::fromUtf8(kPythonSample) + QStringLiteral(R"py(
sys.stdout.buffer.write(plistlib.dumps(SAMPLE, fmt=FORMATS[sys.argv[1]]))
)py");
    const auto run = runPython(script, {GetParam() == PlistFormat::Binary ? "binary" : "xml"});
    if (!run)
        GTEST_SKIP() << "python3 is not available";
    ASSERT_EQ(run->exitCode, 0) << run->err.constData();
    QString error;
    PlistFormat detected{};
    const QVariant back = PropertyList::decode(run->out, &error, &detected);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_EQ(detected, GetParam());
    EXPECT_TRUE(sameTree(back, sampleTree()));
}

// ---- hand-made binary lists ----------------------------------------------------

QByteArray be(quint64 v, int size)
{
    QByteArray out;
    for (int i = size - 1; i >= 0; --i)
        out.append(i >= 8 ? char(0) : char((v >> (8 * i)) & 0xff));
    return out;
}

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// Lays out raw objects as a bplist00; any trailer field can be overridden.
struct Bplist
{
    std::vector<QByteArray> objects;
    int offsetSize = 4;
    int refSize = 1;
    quint64 top = 0;
    std::optional<quint64> count{};
    std::optional<quint64> table{};
    std::optional<quint64> firstOffset{};

    QByteArray bytes() const
    {
        QByteArray out("bplist00");
        std::vector<quint64> offsets;
        for (const QByteArray &object : objects) {
            offsets.push_back(quint64(out.size()));
            out += object;
        }
        if (firstOffset && !offsets.empty())
            offsets[0] = *firstOffset;
        const quint64 tableAt = quint64(out.size());
        for (quint64 offset : offsets)
            out += be(offset, offsetSize);
        out += QByteArray(6, '\0');
        out += char(offsetSize);
        out += char(refSize);
        out += be(count.value_or(objects.size()), 8);
        out += be(top, 8);
        out += be(table.value_or(tableAt), 8);
        return out;
    }
};

TEST(PropertyListBinary, ReadsFormsOtherWritersUse)
{
    const std::pair<const char *, std::pair<std::vector<QByteArray>, QVariant>> cases[] = {
        {"one-byte integer", {{hex("10ff")}, i64(255)}},
        {"two-byte integer", {{hex("110102")}, i64(258)}},
        {"four-byte integer", {{hex("12ffffffff")}, i64(4294967295)}},
        {"eight-byte negative", {{hex("13fffffffffffffffe")}, i64(-2)}},
        {"sixteen-byte small", {{hex("14000000000000000000000000000000" "07")}, i64(7)}},
        {"four-byte real", {{hex("223fc00000")}, 1.5}},
        {"UTF-16 string", {{hex("6300e9d83dde00")}, QStringLiteral(u"é😀")}},
        {"long ASCII string", {{hex("5f1010") + QByteArray(16, 'a')}, QString(16, 'a')}},
        {"shared container",
         {{hex("a20101"), hex("a102"), hex("1005")}, QVariantList{QVariantList{i64(5)}, QVariantList{i64(5)}}}},
        {"dictionary", {{hex("d10102"), hex("516b"), hex("09")}, QVariantMap{{"k", true}}}},
    };
    for (const auto &[name, c] : cases) {
        SCOPED_TRACE(name);
        QString error;
        const QVariant value = PropertyList::decode(Bplist{c.first}.bytes(), &error);
        EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
        EXPECT_TRUE(sameTree(value, c.second));
    }
}

TEST(PropertyListBinary, RefusesMalformedStructure)
{
    const QByteArray one = hex("5f1010") + QByteArray(16, 'a');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *reason; // part of the error text
    };
    auto with = [](Bplist b, auto change) {
        change(b);
        return b.bytes();
    };
    const Case cases[] = {
        {"other version", QByteArray("bplist01") + QByteArray(40, '\0'), "version"},
        {"too short", QByteArray("bplist00\x09"), "truncated"},
        {"huge object count", with(Bplist{{one}}, [](Bplist &b) { b.count = quint64(1) << 62; }), "more than"},
        {"all-ones object count", with(Bplist{{one}}, [](Bplist &b) { b.count = ~quint64(0); }), "more than"},
        {"count just over the limit",
         with(Bplist{{one}}, [](Bplist &b) { b.count = quint64(PropertyList::kMaxObjects) + 1; }), "more than"},
        {"count beyond the offset table", with(Bplist{{one}}, [](Bplist &b) { b.count = 1000; }), "offset table"},
        {"no objects", with(Bplist{{one}}, [](Bplist &b) { b.count = 0; }), "object count"},
        {"top object beyond count", with(Bplist{{one}}, [](Bplist &b) { b.top = 1; }), "top object"},
        {"offset size zero", with(Bplist{{one}}, [](Bplist &b) { b.offsetSize = 0; }), "offset or reference size"},
        {"offset size nine", with(Bplist{{one}}, [](Bplist &b) { b.offsetSize = 9; }), "offset or reference size"},
        {"reference size zero", with(Bplist{{one}}, [](Bplist &b) { b.refSize = 0; }), "offset or reference size"},
        {"table inside the header", with(Bplist{{one}}, [](Bplist &b) { b.table = 3; }), "offset table"},
        {"table past the trailer", with(Bplist{{one}}, [](Bplist &b) { b.table = 1u << 30; }), "offset table"},
        {"object offset inside the table", with(Bplist{{one}}, [](Bplist &b) { b.firstOffset = 27; }), "offset out of range"},
        {"object offset in the header", with(Bplist{{one}}, [](Bplist &b) { b.firstOffset = 2; }), "offset out of range"},
        {"string claims 2^60 bytes", Bplist{{hex("5f13") + be(quint64(1) << 60, 8)}}.bytes(), "past the end"},
        {"data claims more than is left", Bplist{{hex("4f1110ff") + QByteArray(10, 'x')}}.bytes(), "past the end"},
        {"array claims more references", Bplist{{hex("af12") + be(1u << 31, 4)}}.bytes(), "past the end"},
        {"integer cut short", Bplist{{hex("1300")}}.bytes(), "past the end"},
        {"bad length marker", Bplist{{hex("5f2200")}}.bytes(), "length"},
        {"reference beyond count", Bplist{{hex("a105")}}.bytes(), "reference out of range"},
        {"number as dictionary key", Bplist{{hex("d10102"), hex("1001"), one}}.bytes(), "key is not a string"},
        {"NUL in an ASCII key", Bplist{{hex("d10102"), hex("52610062"), one}}.bytes(), "U+0000"},
        {"NUL in a UTF-16 key", Bplist{{hex("d10102"), hex("6200610000"), one}}.bytes(), "U+0000"},
        {"array holding itself", Bplist{{hex("a100")}}.bytes(), "cyclic"},
        {"dictionary and array in a loop", Bplist{{hex("d10102"), hex("516b"), hex("a100")}}.bytes(), "cyclic"},
        {"uid", Bplist{{hex("8001")}}.bytes(), "unsupported"},
        {"null", Bplist{{hex("00")}}.bytes(), "unsupported"},
        {"set", Bplist{{hex("c0")}}.bytes(), "unsupported"},
        {"32-byte integer", Bplist{{hex("15") + QByteArray(32, '\0')}}.bytes(), "integer width"},
        {"integer beyond 64 bits", Bplist{{hex("1401") + QByteArray(15, '\0')}}.bytes(), "64 bits"},
        {"two-byte real", Bplist{{hex("210000")}}.bytes(), "real width"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        PlistFormat detected = PlistFormat::Xml;
        EXPECT_FALSE(PropertyList::decode(c.bytes, &error, &detected).isValid());
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << qPrintable(error);
        EXPECT_EQ(detected, PlistFormat::Binary);
    }
}

TEST(PropertyListBinary, BoundsNestingAndExpansion)
{
    QString error;
    // 100000 arrays, each holding the next.
    {
        constexpr int n = 100000;
        Bplist deep;
        deep.refSize = 4;
        for (int i = 0; i < n - 1; ++i)
            deep.objects.push_back(hex("a1") + be(quint64(i + 1), 4));
        deep.objects.push_back(hex("a0"));
        EXPECT_FALSE(PropertyList::decode(deep.bytes(), &error).isValid());
        EXPECT_TRUE(error.contains("deeper")) << qPrintable(error);
    }
    // Exactly at the limit and one beyond, as another writer would make them.
    for (const int depth : {PropertyList::kMaxDepth, PropertyList::kMaxDepth + 1}) {
        plist_t root = plist_new_array();
        for (int i = 1; i < depth; ++i) {
            plist_t outer = plist_new_array();
            plist_array_append_item(outer, root);
            root = outer;
        }
        char *raw = nullptr;
        uint32_t length = 0;
        plist_to_bin(root, &raw, &length);
        const QByteArray bytes(raw, length);
        plist_to_bin_free(raw);
        plist_free(root);
        EXPECT_EQ(PropertyList::decode(bytes, &error).isValid(), depth <= PropertyList::kMaxDepth)
            << depth << ": " << qPrintable(error);
    }
    // 40 levels of [next, next]: 2^40 objects once expanded.
    {
        Bplist dag;
        for (int i = 0; i < 40; ++i)
            dag.objects.push_back(hex("a2") + be(quint64(i + 1), 1) + be(quint64(i + 1), 1));
        dag.objects.push_back(hex("1001"));
        EXPECT_FALSE(PropertyList::decode(dag.bytes(), &error).isValid());
        EXPECT_TRUE(error.contains("more than")) << qPrintable(error);
    }
    // One megabyte of data referenced many times.
    for (const int copies : {10, 100}) {
        Bplist shared;
        shared.objects.push_back(hex("af10") + be(quint64(copies), 1) + QByteArray(copies, '\x01'));
        shared.objects.push_back(hex("4f12") + be(1 << 20, 4) + QByteArray(1 << 20, 'x'));
        const QVariant value = PropertyList::decode(shared.bytes(), &error);
        if (copies == 10) {
            ASSERT_EQ(value.toList().size(), 10) << qPrintable(error);
            EXPECT_EQ(value.toList().last().toByteArray(), QByteArray(1 << 20, 'x'));
        } else {
            EXPECT_FALSE(value.isValid());
            EXPECT_TRUE(error.contains("expand")) << qPrintable(error);
        }
    }
}

// ---- XML input ------------------------------------------------------------------

QByteArray plistXml(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">"
           + body + "</plist>\n";
}

TEST(PropertyListXml, ReadsWhatOtherWritersProduce)
{
    const std::pair<const char *, std::pair<QByteArray, QVariant>> cases[] = {
        {"hexadecimal integer", {"<integer>0x10</integer>", i64(16)}},
        {"integer with sign and spaces", {"<integer> +5 </integer>", i64(5)}},
        {"most negative integer", {"<integer>-9223372036854775808</integer>", i64(kInt64Min)}},
        {"largest unsigned integer", {"<integer>18446744073709551615</integer>", u64(kUInt64Max)}},
        {"python infinity", {"<array><real>inf</real><real>-inf</real></array>",
                             QVariantList{std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity()}}},
        {"exponent real", {"<real>1E3</real>", 1000.0}},
        {"wrapped base64", {"<data>\n\tAAEC\n\tAwQ=\n</data>", hex("0001020304")}},
        {"entities and CDATA", {"<string>&lt;&amp;&#x41;<![CDATA[<x>]]></string>", QStringLiteral("<&A<x>")}},
        {"comment inside a string", {"<string>a<!-- </string> -->b</string>", QStringLiteral("ab")}},
        {"empty containers", {"<array><array/><dict/><array /></array>",
                              QVariantList{QVariantList{}, QVariantMap{}, QVariantList{}}}},
        {"open and closed true", {"<array><true/><true></true></array>", QVariantList{true, true}}},
        {"date", {"<date>2024-02-29T12:34:56Z</date>", QVariant(utc("2024-02-29T12:34:56Z"))}},
    };
    for (const auto &[name, c] : cases) {
        SCOPED_TRACE(name);
        QString error;
        const QVariant value = PropertyList::decode(plistXml(c.first), &error);
        EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
        EXPECT_TRUE(sameTree(value, c.second));
    }
}

TEST(PropertyListXml, RefusesWhatLibplistWouldMisread)
{
    const std::pair<const char *, QByteArray> cases[] = {
        {"internal entity", "<!DOCTYPE plist [<!ENTITY a \"aaaa\">]><plist><string>&a;</string></plist>"},
        {"entity declaration", "<!ENTITY a \"aaaa\"><plist><string>x</string></plist>"},
        {"document type inside", "<plist><!DOCTYPE plist><string>x</string></plist>"},
        {"unknown entity", plistXml("<string>&lol;</string>")},
        {"words as integer", plistXml("<integer>twelve</integer>")},
        {"empty integer", plistXml("<integer></integer>")},
        {"integer above 64 bits", plistXml("<integer>18446744073709551616</integer>")},
        {"integer below 64 bits", plistXml("<integer>-9223372036854775809</integer>")},
        {"words as real", plistXml("<real>abc</real>")},
        {"hexadecimal real", plistXml("<real>0x10</real>")},
        {"words as date", plistXml("<date>garbage</date>")},
        {"month thirteen", plistXml("<date>2020-13-01T00:00:00Z</date>")},
        {"fractional date", plistXml("<date>2020-01-01T00:00:00.5Z</date>")},
        {"julian-era date", plistXml("<date>1500-01-01T00:00:00Z</date>")},
        {"not base64", plistXml("<data>!!!!</data>")},
        {"nested plist", plistXml("<plist><true/></plist>")},
        {"unterminated comment", plistXml("<!-- <true/>")},
        {"no closing plist", "<plist><dict><key>a</key><true/></dict>"},
        {"key without dictionary", plistXml("<dict><string>a</string><true/></dict>")},
        {"empty", ""},
        {"not a property list", "hello"},
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_FALSE(PropertyList::decode(bytes, &error).isValid());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(PropertyListXml, BoundsNestingHoweverItIsHidden)
{
    // Each pattern repeated 100000 times would nest that deep in the parser
    // unless the closing tags it shows are recognised as text.
    const std::pair<const char *, QByteArray> patterns[] = {
        {"plain arrays", "<array>"},
        {"plain dictionaries", "<dict><key>k</key>"},
        {"closing tag in a comment", "<array><!-- </array> -->"},
        {"closing tag in CDATA", "<array><string><![CDATA[</string></array>]]></string>"},
        {"closing tag in a processing instruction", "<array><? </array> ?>"},
        {"quoted greater-than sign", "<array a=\"/>\">"},
    };
    for (const auto &[name, pattern] : patterns) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_FALSE(PropertyList::decode(plistXml(pattern.repeated(100000)), &error).isValid());
        EXPECT_TRUE(error.contains("deeper")) << qPrintable(error);
    }
    for (const int depth : {PropertyList::kMaxDepth, PropertyList::kMaxDepth + 1}) {
        QString error;
        const QByteArray xml = plistXml(QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth));
        EXPECT_EQ(PropertyList::decode(xml, &error).isValid(), depth <= PropertyList::kMaxDepth)
            << depth << ": " << qPrintable(error);
    }
}

// ---- damaged input ----------------------------------------------------------------

TEST_P(PropertyListFormats, EveryTruncationIsRefused)
{
    const QByteArray whole = PropertyList::encode(sampleTree(), GetParam());
    ASSERT_FALSE(whole.isEmpty());
    // XML may lose trailing whitespace after its closing tag and stay whole.
    const qsizetype complete = GetParam() == PlistFormat::Binary ? whole.size()
                                                                 : whole.lastIndexOf("</plist>") + 8;
    for (qsizetype n = 0; n < complete; ++n) {
        QString error;
        const QVariant value = PropertyList::decode(QByteArrayView(whole).first(n), &error);
        ASSERT_FALSE(value.isValid()) << "prefix of " << n << " bytes read as " << qPrintable(show(value));
        ASSERT_FALSE(error.isEmpty()) << n;
    }
}

TEST_P(PropertyListFormats, DamagedBytesNeverCrash)
{
    const QByteArray whole = PropertyList::encode(sampleTree(), GetParam());
    QRandomGenerator rng(GetParam() == PlistFormat::Binary ? 11 : 12);
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = whole;
        const int flips = 1 + int(rng.bounded(4));
        for (int f = 0; f < flips; ++f)
            damaged[rng.bounded(int(damaged.size()))] = char(rng.bounded(256));
        QString error;
        const QVariant value = PropertyList::decode(damaged, &error);
        ASSERT_EQ(value.isValid(), error.isEmpty()) << round << ": " << qPrintable(error);
    }
}

TEST(PropertyList, RandomBytesNeverCrash)
{
    QRandomGenerator rng(7);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = pseudoRandomBytes(qsizetype(rng.bounded(200)), rng.generate());
        if (round % 3 == 0)
            bytes.prepend("bplist00");
        else if (round % 3 == 1)
            bytes.prepend("<plist>");
        QString error;
        const QVariant value = PropertyList::decode(bytes, &error);
        ASSERT_EQ(value.isValid(), error.isEmpty()) << round << ": " << qPrintable(error);
    }
}

} // namespace

namespace {

// The same tree built in libplist, written by libplist: the reference bytes.
plist_t libplistNode(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(v.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
        return plist_new_uint(uint64_t(v.toLongLong()));
    case QMetaType::Double:
        return plist_new_real(v.toDouble());
    case QMetaType::QString:
        return plist_new_string(v.toString().toUtf8().constData());
    case QMetaType::QByteArray: {
        const QByteArray d = v.toByteArray();
        return plist_new_data(d.isEmpty() ? "" : d.constData(), uint64_t(d.size()));
    }
    case QMetaType::QVariantList: {
        plist_t array = plist_new_array();
        for (const QVariant &item : v.toList())
            plist_array_append_item(array, libplistNode(item));
        return array;
    }
    default: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            plist_dict_set_item(dict, it.key().toUtf8().constData(), libplistNode(it.value()));
        return dict;
    }
    }
}

QByteArray libplistBinary(const QVariant &tree)
{
    plist_t root = libplistNode(tree);
    char *raw = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &raw, &length);
    const QByteArray bytes(raw, qsizetype(length));
    plist_to_bin_free(raw);
    plist_free(root);
    return bytes;
}

QVariantList numbered(int count, int every)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(i % every == 0 ? QVariant(QStringLiteral("entry %1").arg(i)) : QVariant(i * 7));
    return list;
}

} // namespace

// Binary lists are written directly; the bytes are libplist's for the same
// tree: object order, shared equal strings, keys, integers, reals and
// booleans, and every width. (Equal data blobs or containers libplist shares
// only when their addresses meet in its table, so those have no one form
// there; the blobs here differ.)
TEST(PropertyList, BinaryBytesAreLibplistsForTheSameTree)
{
    const QVariantMap profile {{"ProfileID", 7},
                               {"Name", "Profile 7"},
                               {"Active", true},
                               {"Off", false},
                               {"Brightness", 0.75},
                               {"Tenth", 0.1},
                               {"Huge", 1e40},
                               {"Colour", QByteArray("\x10\x80\xff", 3)},
                               {"Keys", QVariantList {QVariantMap {{"page", 7}, {"argument", 4}, {"command", 1}},
                                                      QVariantMap {{"page", 7}, {"argument", 5}, {"command", 1}}}}};
    struct Row
    {
        const char *what;
        QVariantMap tree;
    };
    const Row rows[] = {
        {"a profile", profile},
        {"shared values", {{"a", "a"}, {"b", "a"}, {"c", 7}, {"d", 7}, {"e", true}, {"f", true}, {"g", 1.5}, {"h", 1.5}}},
        {"keys shared, apart from strings", {{"k", "k"}, {"l", QVariantMap {{"k", 1}}}, {"m", QVariantMap {{"k", 2}}}}},
        {"text", {{"accent", "\u00e9t\u00e9"}, {"emoji", "\U0001F600 x"}, {"long", "abcdefghijklmnopqrstuvwxyz"},
                  {"empty", ""}, {"cjk", "\u65e5\u672c"}}},
        {"integers", {{"0", 0}, {"255", 255}, {"256", 256}, {"65536", 65536}, {"2^32", qint64(1) << 32},
                      {"-1", -1}, {"-300", -300}, {"max", std::numeric_limits<qint64>::max()}}},
        {"empty containers", {{"list", QVariantList {}}, {"map", QVariantMap {}}, {"data", QByteArray()}}},
        {"long data and lists", {{"data", QByteArray(300, 'd')}, {"list", numbered(20, 3)}}},
        {"256 objects and more", {{"list", numbered(253, 5)}}},
        {"offsets past 64 KiB", {{"data", QByteArray(70000, 'x')}, {"list", numbered(40, 2)}}},
        {"references of three bytes", {{"list", numbered(70000, 3)}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QByteArray written = PropertyList::toBinary(row.tree);
        EXPECT_EQ(written, libplistBinary(row.tree));
        EXPECT_EQ(PropertyList::decode(written), QVariant(row.tree));
    }
}
