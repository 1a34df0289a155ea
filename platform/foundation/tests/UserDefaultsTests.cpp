#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <QTimeZone>

#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

using qv::UserDefaults;

namespace {

constexpr auto kDomain = "com.quorvikhub.Test";

// Preferences in a fresh folder for each test.
class UserDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (qEnvironmentVariableIsSet("QV_PREFERENCES_DIR"))
            saved = qgetenv("QV_PREFERENCES_DIR");
        usePreferences(dir.path() + "/prefs");
    }
    void TearDown() override
    {
        if (saved)
            qputenv("QV_PREFERENCES_DIR", *saved);
        else
            qunsetenv("QV_PREFERENCES_DIR");
    }
    static void usePreferences(const QString &folder)
    {
        qputenv("QV_PREFERENCES_DIR", QFile::encodeName(folder));
    }
    QString file() const { return dir.path() + "/prefs/" + kDomain + ".plist"; }
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    std::optional<QByteArray> saved;
};

TEST_F(UserDefaultsTest, EveryPropertyListTypeSurvivesTheFile)
{
    const QVariantMap nested {{"LEDID", qint64(5)}, {"Enabled", true}, {"Zones", QVariantList {1, 2}}};
    const QDateTime when(QDate(2020, 5, 17), QTime(10, 30, 0), QTimeZone::utc());
    const struct
    {
        const char *key;
        QVariant value;
    } cases[] = {
        {"yes", true},
        {"no", false},
        {"integer", qint64(-9000000000LL)},
        {"real", 2.5},
        {"text", QStringLiteral("Grüße; \"quoted\" <tag> &amp;")},
        {"empty text", QString()},
        {"data", QByteArray("\x00\x01\xff", 3)},
        {"dictionary", nested},
        {"array", QVariantList {QStringLiteral("a"), qint64(1), false}},
        {"date", when},
    };
    {
        UserDefaults writer(kDomain);
        for (const auto &c : cases)
            ASSERT_TRUE(writer.setValue(c.key, c.value)) << c.key;
    }
    UserDefaults reader(kDomain);
    EXPECT_EQ(reader.filePath(), file());
    EXPECT_EQ(reader.dictionaryRepresentation().size(), qsizetype(std::size(cases)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(reader.contains(c.key));
        EXPECT_EQ(reader.value(c.key).typeId(), c.value.typeId());
        if (c.value.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(reader.value(c.key).toDateTime(), when);
        else
            EXPECT_EQ(reader.value(c.key), c.value);
    }
    EXPECT_TRUE(reader.boolValue("yes"));
    EXPECT_EQ(reader.integerValue("integer"), -9000000000LL);
    EXPECT_EQ(reader.doubleValue("real"), 2.5);
    EXPECT_EQ(reader.dictionaryValue("dictionary"), nested);
    EXPECT_EQ(reader.arrayValue("array").size(), 3);
    EXPECT_EQ(reader.dataValue("data"), QByteArray("\x00\x01\xff", 3));
}

TEST_F(UserDefaultsTest, TypedGettersConvertOrFallBack)
{
    UserDefaults defaults(kDomain);
    ASSERT_TRUE(defaults.setValue("flag", true));
    ASSERT_TRUE(defaults.setValue("count", qint64(7)));
    ASSERT_TRUE(defaults.setValue("ratio", 0.75));
    ASSERT_TRUE(defaults.setValue("YES text", QStringLiteral("YES")));
    ASSERT_TRUE(defaults.setValue("number text", QStringLiteral("42")));
    ASSERT_TRUE(defaults.setValue("word", QStringLiteral("banana")));
    ASSERT_TRUE(defaults.setValue("map", QVariantMap {{"a", 1}}));

    EXPECT_TRUE(defaults.boolValue("count"));
    EXPECT_TRUE(defaults.boolValue("YES text"));
    EXPECT_TRUE(defaults.boolValue("number text"));
    EXPECT_TRUE(defaults.boolValue("missing", true));
    EXPECT_TRUE(defaults.boolValue("word", true));
    EXPECT_FALSE(defaults.boolValue("map"));

    EXPECT_EQ(defaults.integerValue("flag"), 1);
    EXPECT_EQ(defaults.integerValue("ratio", 9), 0);
    EXPECT_EQ(defaults.integerValue("number text"), 42);
    EXPECT_EQ(defaults.integerValue("word", -1), -1);
    EXPECT_EQ(defaults.integerValue("map", -1), -1);
    EXPECT_EQ(defaults.integerValue("missing", 5), 5);

    EXPECT_EQ(defaults.doubleValue("count"), 7.0);
    EXPECT_EQ(defaults.doubleValue("word", 1.5), 1.5);
    EXPECT_EQ(defaults.doubleValue("missing", 1.5), 1.5);

    EXPECT_EQ(defaults.stringValue("count"), "7");
    EXPECT_EQ(defaults.stringValue("map", "none"), "none");
    EXPECT_EQ(defaults.stringValue("missing", "none"), "none");

    EXPECT_TRUE(defaults.dictionaryValue("word").isEmpty());
    EXPECT_TRUE(defaults.arrayValue("map").isEmpty());
    EXPECT_TRUE(defaults.dataValue("word").isEmpty());
}

TEST_F(UserDefaultsTest, WritesAnXmlFileAtomically)
{
    UserDefaults defaults(kDomain);
    ASSERT_TRUE(defaults.setValue("shouldGoOffline", false));
    const QByteArray before = contents(file());
    EXPECT_TRUE(before.startsWith("<?xml")) << before.constData();

    // A reader holding the old file keeps reading a whole old file.
    QFile old(file());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    ASSERT_TRUE(defaults.setValue("shouldGoOffline", true));
    ASSERT_TRUE(defaults.setValue("OFFLINE_DATA", QVariantMap {{"user", QVariantMap {}}}));
    EXPECT_EQ(old.readAll(), before);

    const QVariantMap onDisk = qv::PropertyList::readFile(file()).toMap();
    EXPECT_EQ(onDisk.value("shouldGoOffline"), QVariant(true));
    EXPECT_TRUE(onDisk.contains("OFFLINE_DATA"));
    EXPECT_EQ(QDir(dir.path() + "/prefs").entryList(QDir::Files | QDir::Hidden),
              QStringList {QString(kDomain) + ".plist"});

    ASSERT_TRUE(defaults.remove("OFFLINE_DATA"));
    EXPECT_FALSE(qv::PropertyList::readFile(file()).toMap().contains("OFFLINE_DATA"));
    EXPECT_FALSE(UserDefaults(kDomain).contains("OFFLINE_DATA"));
}

TEST_F(UserDefaultsTest, SeesAndKeepsChangesOfAnotherWriter)
{
    UserDefaults mine(kDomain);
    UserDefaults other(kDomain);
    ASSERT_TRUE(mine.setValue("colour", QStringLiteral("red1")));
    EXPECT_EQ(other.stringValue("colour"), "red1");

    // Same size and, as within one clock tick, the same modification time:
    // still seen.
    EXPECT_EQ(mine.stringValue("colour"), "red1");
    struct stat first {};
    ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &first), 0);
    ASSERT_TRUE(other.setValue("colour", QStringLiteral("red2")));
    const struct timespec times[2] = {first.st_atim, first.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file()).constData(), times, 0), 0);
    EXPECT_EQ(mine.stringValue("colour"), "red2");

    // A file written by someone else entirely.
    ASSERT_TRUE(qv::PropertyList::writeFile(file(), QVariantMap {{"colour", "blue"}, {"theirs", 1}},
                                            qv::PlistFormat::Xml));
    EXPECT_EQ(mine.stringValue("colour"), "blue");

    // Writing one key keeps what the other writer stored.
    ASSERT_TRUE(mine.setValue("mine", 2));
    const QVariantMap onDisk = qv::PropertyList::readFile(file()).toMap();
    EXPECT_TRUE(onDisk.contains("theirs"));
    EXPECT_TRUE(onDisk.contains("mine"));
    EXPECT_EQ(other.integerValue("mine"), 2);

    ASSERT_TRUE(QFile::remove(file()));
    EXPECT_FALSE(mine.contains("colour"));
}

TEST_F(UserDefaultsTest, RefusesValuesWithoutPropertyListForm)
{
    UserDefaults defaults(kDomain);
    ASSERT_TRUE(defaults.setValue("kept", 1));
    const QByteArray before = contents(file());
    const QVariant refused[] = {
        QVariant(),
        QVariant::fromValue(QPoint(1, 2)),
        QVariantMap {{"inner", QVariant::fromValue(QPoint(1, 2))}},
    };
    for (const QVariant &value : refused) {
        EXPECT_FALSE(defaults.setValue("bad", value)) << value.typeName();
        EXPECT_FALSE(defaults.contains("bad"));
    }
    EXPECT_EQ(contents(file()), before);
    EXPECT_EQ(defaults.integerValue("kept"), 1);
}

TEST_F(UserDefaultsTest, UnwritableFileKeepsNothing)
{
    QFile blocker(dir.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    usePreferences(blocker.fileName() + "/prefs"); // a folder that cannot exist

    UserDefaults defaults(kDomain);
    EXPECT_FALSE(defaults.setValue("key", 1));
    EXPECT_FALSE(defaults.contains("key"));
}

TEST_F(UserDefaultsTest, DomainsThatAreNotFileNamesAreRefused)
{
    for (const char *domain : {"", "..", "../escape", "a/b"}) {
        SCOPED_TRACE(domain);
        UserDefaults defaults(domain);
        EXPECT_TRUE(defaults.filePath().isEmpty());
        EXPECT_FALSE(defaults.setValue("key", 1));
        EXPECT_FALSE(defaults.contains("key"));
    }
    EXPECT_FALSE(QFile::exists(dir.path() + "/escape.plist"));
}

TEST_F(UserDefaultsTest, UnreadableFileReadsAsEmptyAndIsReplacedOnWrite)
{
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/prefs"));
    QFile garbage(file());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("<?xml this is not a property list");
    garbage.close();

    UserDefaults defaults(kDomain);
    EXPECT_TRUE(defaults.dictionaryRepresentation().isEmpty());
    ASSERT_TRUE(defaults.setValue("key", 3));
    EXPECT_EQ(UserDefaults(kDomain).integerValue("key"), 3);
}

TEST_F(UserDefaultsTest, ConcurrentWritersLoseNoKey)
{
    UserDefaults defaults(kDomain);
    constexpr int kThreads = 4;
    constexpr int kKeys = 20;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&defaults, t] {
            for (int k = 0; k < kKeys; ++k) {
                const QString key = QStringLiteral("t%1k%2").arg(t).arg(k);
                EXPECT_TRUE(defaults.setValue(key, k));
                EXPECT_EQ(defaults.integerValue(key, -1), k);
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(UserDefaults(kDomain).dictionaryRepresentation().size(), kThreads * kKeys);
}

} // namespace
