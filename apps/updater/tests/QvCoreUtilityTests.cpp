#include "apps/updater/UtilityClasses/QvCoreUtility.h"

#include "platform/foundation/Paths.h"
#include "platform/foundation/ZipArchive.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace QvCoreUtilityTests {
namespace {

using qv::updater::QvCoreUtility;

TEST(QvUpdaterCoreUtility, StringValidity)
{
    EXPECT_FALSE(QvCoreUtility::isStringValid(QString()));
    EXPECT_FALSE(QvCoreUtility::isStringValid(QStringLiteral("")));
    EXPECT_TRUE(QvCoreUtility::isStringValid(QStringLiteral(" ")));
    EXPECT_TRUE(QvCoreUtility::isStringValid(QStringLiteral("x")));
}

TEST(QvUpdaterCoreUtility, SystemVersion)
{
    EXPECT_EQ(QvCoreUtility::systemVersionString(), "10.15.0");
    EXPECT_EQ(QvCoreUtility::systemVersionArray(), (QStringList {"10", "15", "0"}));
    EXPECT_EQ(QvCoreUtility::shortSystemVersionString(), "10.15");
    const struct
    {
        const char *version;
        bool equal;
    } cases[] = {
        {"10.15", true}, {"10", true},     {"10.15.0", true}, {"", true},
        {"10.6", false}, {"10.13", false}, {"10.1", false},   {"10.15.0.1", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(QvCoreUtility::isSystemVersionEqualToString(QString::fromUtf8(c.version)), c.equal);
    }
    EXPECT_EQ(QvCoreUtility::userApplicationSupportPath(), qv::Paths::userApplicationSupport());
}

TEST(QvUpdaterCoreUtility, CombinedProductId)
{
    const struct
    {
        QVariant pid;
        QVariant edition;
        const char *combined;
        const char *pidText;
        const char *editionText;
    } cases[] = {
        {64, 2, "131136", "64", "2"},
        {64, 0, "64", "64", "0"},
        {QStringLiteral("64"), QStringLiteral("2"), "131136", "64", "2"},
        {65535, 255, "16777215", "65535", "255"},
        {QStringLiteral(" 7 units"), QString(), "7", "7", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.combined);
        const QString combined = QvCoreUtility::formattedEditionIDForPID(c.pid, c.edition);
        EXPECT_EQ(combined, c.combined);
        const QVariantMap parts = QvCoreUtility::dictionaryForFormattedPID(combined);
        EXPECT_EQ(parts, (QVariantMap {{"PID", c.pidText}, {"EditionID", c.editionText}}));
    }
    EXPECT_TRUE(QvCoreUtility::dictionaryForFormattedPID(QString()).isEmpty());
    EXPECT_EQ(QvCoreUtility::dictionaryForFormattedPID(QStringLiteral("abc")),
              (QVariantMap {{"PID", "0"}, {"EditionID", "0"}}));
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QStringList tree(const QString &folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(folder).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

class QvUpdaterSettingsArchive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeFile(source() + "/Macros/Burst.plist", "burst"));
        ASSERT_TRUE(writeFile(source() + "/Macros/.DS_Store", "meta"));
        ASSERT_TRUE(writeFile(source() + "/Profiles/Game/Default.plist", "default"));
        ASSERT_TRUE(writeFile(source() + "/Profiles/Game/.DS_Store", "meta"));
        ASSERT_TRUE(writeFile(source() + "/Unrelated.txt", "left out"));
    }
    QString source() const { return dir.path() + "/settings"; }
    QString path(const char *relative) const { return dir.path() + u'/' + QLatin1String(relative); }

    QTemporaryDir dir;
};

TEST_F(QvUpdaterSettingsArchive, PacksMacrosAndProfilesAndUnpacksThem)
{
    const QString archive = path("settings.zip");
    ASSERT_TRUE(QvCoreUtility::zipSettingsFromSourcePath(source(), "file://" + archive));
    ASSERT_TRUE(QvCoreUtility::unzipSourcePath(archive, path("restored")));
    EXPECT_EQ(tree(path("restored")), (QStringList {"Macros", "Macros/Burst.plist", "Profiles", "Profiles/Game",
                                                    "Profiles/Game/Default.plist"}));

    // A relative zip path lands in the folder that was packed.
    ASSERT_TRUE(QvCoreUtility::zipSettingsFromSourcePath(source(), QStringLiteral("inside.zip")));
    EXPECT_TRUE(QFileInfo::exists(source() + "/inside.zip"));
}

TEST_F(QvUpdaterSettingsArchive, FailuresAreNo)
{
    QTemporaryDir empty;
    EXPECT_FALSE(QvCoreUtility::zipSettingsFromSourcePath(empty.path(), path("none.zip")));
    EXPECT_FALSE(QFileInfo::exists(path("none.zip")));
    EXPECT_FALSE(QvCoreUtility::unzipSourcePath(path("missing.zip"), path("out")));
}

TEST_F(QvUpdaterSettingsArchive, AnArchiveWithALinkIsNotExtracted)
{
    // The zip tool stores the link itself (-y), as a hostile archive would.
    ASSERT_EQ(::symlink("/etc", QFile::encodeName(source() + "/Macros/etc").constData()), 0);
    QProcess zip;
    zip.setWorkingDirectory(source());
    zip.start(QStringLiteral("zip"), {"-qry", path("link.zip"), "Macros"});
    ASSERT_TRUE(zip.waitForFinished());
    ASSERT_EQ(zip.exitCode(), 0);
    QList<qv::ZipArchive::Entry> entries;
    ASSERT_TRUE(qv::ZipArchive::list(path("link.zip"), &entries).ok());

    EXPECT_FALSE(QvCoreUtility::unzipSourcePath(path("link.zip"), path("out")));
    EXPECT_FALSE(QFileInfo::exists(path("out")));
}

} // namespace
} // namespace QvCoreUtilityTests
