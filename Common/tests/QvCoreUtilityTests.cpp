// The shared utility class: codec, naming, safe dispatch, the zip tools
// (real child processes on real files), user folders and OS version.
#include "Common/QvCoreUtility.h"

#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(QvCoreUtilityCodec, DictionaryRoundTripsThroughBinaryPlist)
{
    const QVariantMap dictionary {
        {"ProductID", qint64(0x1234)},
        {"Name", QStringLiteral("Mäuschen")},
        {"On", true},
        {"Scale", 1.5},
        {"Blob", QByteArray("\x00\x01\xff", 3)},
        {"When", QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC)},
        {"List", QVariantList {1, "two", QVariantMap {{"three", 3}}}},
    };
    const QByteArray data = QvCoreUtility::convertDictionaryToData(dictionary);
    ASSERT_TRUE(data.startsWith("bplist00"));
    EXPECT_EQ(QvCoreUtility::convertDataToDictionary(data).toMap(), dictionary);
}

TEST(QvCoreUtilityCodec, NothingForWhatIsNoDictionaryOrNoPlist)
{
    EXPECT_TRUE(QvCoreUtility::convertDictionaryToData(QVariant()).isEmpty());
    EXPECT_TRUE(QvCoreUtility::convertDictionaryToData(QVariantList {1, 2}).isEmpty());
    EXPECT_TRUE(QvCoreUtility::convertDictionaryToData(QVariantMap {{"Object", QVariant::fromValue<QObject *>(nullptr)}}).isEmpty());
    EXPECT_FALSE(QvCoreUtility::convertDictionaryToData(QVariantMap()).isEmpty());

    EXPECT_FALSE(QvCoreUtility::convertDataToDictionary({}).isValid());
    EXPECT_FALSE(QvCoreUtility::convertDataToDictionary("bplist00 truncated").isValid());
    // The top-level type is not checked.
    const QByteArray array = qv::PropertyList::toBinary(QVariantList {true});
    EXPECT_EQ(QvCoreUtility::convertDataToDictionary(array).toList(), QVariantList {true});
}

TEST(QvCoreUtilityNames, FirstFreeName)
{
    struct Row
    {
        QVariantList entries;
        const char *expected;
    };
    const auto macro = [](const char *name) { return QVariantMap {{"MacroName", QString::fromUtf8(name)}}; };
    const Row rows[] = {
        {{}, "Macro"},
        {{macro("Macro"), macro("Macro 1")}, "Macro 2"},
        {{macro("Macro"), macro("Macro 2")}, "Macro 1"},
        {{macro("Macro 1")}, "Macro"},
        {{macro("Macro"), macro("Macro")}, "Macro 2"},
        {{macro("Macro 2"), macro("Macro 1"), macro("Macro")}, "Macro 3"},
        {{macro("Other")}, "Macro"},
        // Entries without a usable name are skipped, never a crash.
        {{QVariantMap {{"macroID", 4}}, macro("Macro"), QVariantMap {{"MacroName", 7}}, QVariant("text")}, "Macro 1"},
        {{QVariantMap()}, "Macro"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(QvCoreUtility::generateName(row.entries, QStringLiteral("Macro")), QLatin1String(row.expected));
    }
}

class Target : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QVariant join(const QVariant &a, const QVariant &b) { return a.toString() + b.toString(); }
    Q_INVOKABLE int count(const QVariant &a) { return int(a.toList().size()); }
    Q_INVOKABLE void touch() { ++touched; }
    Q_INVOKABLE QVariant typed(int) { return 1; }
    int touched = 0;
};

TEST(QvCoreUtilityDispatch, CallsOnlyWhatTheTargetHas)
{
    Target target;
    EXPECT_EQ(QvCoreUtility::safelyPerformSelectorWithTarget(&target, "join", "ab", "cd"), QVariant("abcd"));
    EXPECT_EQ(QvCoreUtility::safelyPerformSelectorWithTarget(&target, "count", QVariantList {1, 2, 3}, {}), QVariant(3));
    EXPECT_FALSE(QvCoreUtility::safelyPerformSelectorWithTarget(&target, "touch", 1, 2).isValid());
    EXPECT_EQ(target.touched, 1);
    EXPECT_FALSE(QvCoreUtility::safelyPerformSelectorWithTarget(&target, "missing", 1, 2).isValid());
    EXPECT_FALSE(QvCoreUtility::safelyPerformSelectorWithTarget(&target, "typed", 1, 2).isValid());
    EXPECT_FALSE(QvCoreUtility::safelyPerformSelectorWithTarget(nullptr, "join", 1, 2).isValid());
}

class QvCoreUtilityZip : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &relative) const { return m_dir.path() + u'/' + relative; }
    void write(const QString &relative, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray read(const QString &relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // An archive whose entry order is known: zip run by hand with the names.
    QString archiveOf(const QString &folder, const QStringList &names)
    {
        QProcess zip;
        zip.setWorkingDirectory(path(folder));
        zip.start(QStringLiteral("/usr/bin/zip"), QStringList {QStringLiteral("-q"), path(QStringLiteral("known.zip"))} + names);
        EXPECT_TRUE(zip.waitForFinished());
        EXPECT_EQ(zip.exitCode(), 0);
        return path(QStringLiteral("known.zip"));
    }

    QTemporaryDir m_dir;
};

TEST_F(QvCoreUtilityZip, ListingKeepsArchiveOrderAndWholeNames)
{
    const QStringList names {"b.xml", "dir/a.xml", "with blank.xml", "-dash.xml", "two.dots.xml", "plain", "x.xmlfoo",
                             "dir/tier.XML"};
    for (const QString &name : names)
        write(QStringLiteral("src/") + name, name.toUtf8());
    const QString archive = archiveOf(QStringLiteral("src"), QStringList {"--"} + names);
    EXPECT_EQ(QvCoreUtility::orderedFilesWithExtension(QStringLiteral("xml"), archive),
              QStringList({"b.xml", "dir/a.xml", "with blank.xml", "-dash.xml", "two.dots.xml"}));
    EXPECT_EQ(QvCoreUtility::orderedFilesWithExtension(QStringLiteral("XML"), archive), QStringList {"dir/tier.XML"});

    write(QStringLiteral("not.zip"), "no archive");
    EXPECT_TRUE(QvCoreUtility::orderedFilesWithExtension(QStringLiteral("xml"), path("not.zip")).isEmpty());
    EXPECT_TRUE(QvCoreUtility::orderedFilesWithExtension(QStringLiteral("xml"), path("absent.zip")).isEmpty());
}

TEST_F(QvCoreUtilityZip, FolderArchiveRoundTripsWithoutDSStore)
{
    write(QStringLiteral("layers/a.xml"), "A");
    write(QStringLiteral("layers/dir/b.xml"), "B");
    write(QStringLiteral("layers/-odd name"), "C");
    write(QStringLiteral("layers/.DS_Store"), "junk");
    write(QStringLiteral("layers/dir/.DS_Store"), "junk");
    EXPECT_FALSE(QvCoreUtility::zipSourcePath(path("layers"), path("out/layers.zip"))); // no folder "out"
    QDir().mkpath(path("out"));
    ASSERT_TRUE(QvCoreUtility::zipSourcePath(path("layers"), path("out/layers.zip")));

    QStringList listed = QvCoreUtility::orderedFilesWithExtension(QStringLiteral("xml"), path("out/layers.zip"));
    listed.sort();
    EXPECT_EQ(listed, QStringList({"a.xml", "dir/b.xml"}));

    ASSERT_TRUE(QvCoreUtility::unzipSourcePath(path("out/layers.zip"), path("back")));
    EXPECT_EQ(read("back/a.xml"), "A");
    EXPECT_EQ(read("back/dir/b.xml"), "B");
    EXPECT_EQ(read("back/-odd name"), "C");
    EXPECT_FALSE(QFile::exists(path("back/.DS_Store")));
    EXPECT_FALSE(QFile::exists(path("back/dir/.DS_Store")));

    // Unzip overwrites.
    write(QStringLiteral("back/a.xml"), "changed");
    ASSERT_TRUE(QvCoreUtility::unzipSourcePath(path("out/layers.zip"), path("back")));
    EXPECT_EQ(read("back/a.xml"), "A");
}

TEST_F(QvCoreUtilityZip, SingleFileIsStoredUnderItsNameEvenWithALeadingDash)
{
    write(QStringLiteral("logs/-r.xml"), "dash");
    ASSERT_TRUE(QvCoreUtility::zipSourcePath(path("logs/-r.xml"), path("logs")));
    // zip adds ".zip" to a destination without an extension.
    EXPECT_EQ(QvCoreUtility::orderedFilesWithExtension(QStringLiteral("xml"), path("logs.zip")), QStringList {"-r.xml"});
    ASSERT_TRUE(QvCoreUtility::unzipSourcePath(path("logs.zip"), path("-out")));
    EXPECT_EQ(read("-out/-r.xml"), "dash");
}

TEST_F(QvCoreUtilityZip, ToolFailuresAreReported)
{
    EXPECT_FALSE(QvCoreUtility::zipSourcePath(path("missing.xml"), path("m.zip")));
    EXPECT_FALSE(QvCoreUtility::zipSourcePath(QString(), path("m.zip")));
    EXPECT_FALSE(QvCoreUtility::unzipSourcePath(path("missing.zip"), path("x")));
    write(QStringLiteral("empty/.DS_Store"), "junk");
    EXPECT_FALSE(QvCoreUtility::zipSourcePath(path("empty"), path("empty.zip")));
}

TEST(QvCoreUtilitySystem, FoldersAndVersion)
{
    EXPECT_EQ(QvCoreUtility::getUserApplicationSupportPath(), qv::Paths::userApplicationSupport());
    EXPECT_EQ(qv::Paths::map(QvCoreUtility::getUserLibraryPath() + QStringLiteral("/Preferences/x.plist")),
              qv::Paths::userPreferences() + QStringLiteral("/x.plist"));
    EXPECT_EQ(QvCoreUtility::getOSVersion(), (QvCoreUtility::OSVersion {10, 15, 0}));
}

} // namespace

#include "QvCoreUtilityTests.moc"
