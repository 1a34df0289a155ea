#include "AddOnFixture.h"

#include "apps/updater/QvAddOnPaths.h"
#include "apps/updater/QvWoWAddOnSyncer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace QvAddOnSyncerTests {
namespace {

using namespace qv::updater;
using addon_fixture::AddOnFixture;

class ConnectedProducts : public QvWOWSyncAddonDelegate
{
public:
    std::optional<QStringList> ids;
    std::optional<QStringList> productArrayPIDs() override { return ids; }
};

// Every file and folder below the folder, relative to it.
QStringList tree(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(folder).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}

class AddOnSyncerTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(fixture.isValid()); }

    AddOnFixture fixture;
    ConnectedProducts products;
    QvWoWAddOnSyncer syncer {&products};
};

TEST_F(AddOnSyncerTest, LooksUpTheAddOnListAfreshByProduct)
{
    EXPECT_EQ(QvWoWAddOnSyncer::supportedAddOns().size(), 1);
    const auto record = QvWoWAddOnSyncer::addOnDictFromPID(QStringLiteral("513"));
    ASSERT_TRUE(record);
    EXPECT_EQ(QvWoWAddOnSyncer::addOnName(*record), QStringLiteral("FelgrimGuide"));
    EXPECT_FALSE(QvWoWAddOnSyncer::addOnDictFromPID(QStringLiteral("999")));
    EXPECT_EQ(QvWoWAddOnSyncer::addOnDictFromPID(QStringLiteral("700")), QVariantMap {}); // named record missing
    const auto older = QvWoWAddOnSyncer::oldAddOnDictFromPID(QStringLiteral("300"));
    ASSERT_TRUE(older);
    EXPECT_EQ(QvWoWAddOnSyncer::targetAddOnForMigrateAddOn(*older), record);

    ASSERT_TRUE(QFile::remove(QvWoWAddOnSyncer::addOnListPath()));
    EXPECT_TRUE(QvWoWAddOnSyncer::supportedAddOns().isEmpty());
    EXPECT_FALSE(QvWoWAddOnSyncer::addOnDictFromPID(QStringLiteral("513")));
}

struct TocCase
{
    const char *text; // nullptr: no file
    QvWoWAddOnSyncer::TocVersion expected;
};

void PrintTo(const TocCase &c, std::ostream *out) { *out << (c.text ? c.text : "(no file)"); }

class TocVersionRead : public AddOnSyncerTest, public testing::WithParamInterface<TocCase>
{
};

TEST_P(TocVersionRead, ReadsThreeEightBitParts)
{
    const QString toc = fixture.path(QStringLiteral("Guide.toc"));
    if (GetParam().text)
        ASSERT_TRUE(AddOnFixture::writeFile(toc, GetParam().text));
    QvWoWAddOnSyncer::TocVersion version {9, 9, 9}; // untouched stays 9.9.9
    QvWoWAddOnSyncer::getTOCVersion(toc, version);
    EXPECT_EQ(version, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TocVersionRead,
    testing::Values(TocCase {"## Title: G\n## Version: 1.4.2\n", {1, 4, 2}},
                    TocCase {"## Version: 1.2.3.4\r\n", {1, 2, 4}},
                    TocCase {"## Version: 2.300.1", {2, 44, 1}},
                    TocCase {"## Title: no version line\n", {9, 9, 9}},
                    TocCase {"## Version:\n", {9, 9, 9}},
                    TocCase {"\xff\xfe broken", {9, 9, 9}},
                    TocCase {nullptr, {9, 9, 9}}));

TEST(AddOnVersionRule, ReplacesOnlyWithANewerPackage)
{
    const auto v = [](quint8 a, quint8 b, quint8 c) { return QvWoWAddOnSyncer::packed({a, b, c}); };
    EXPECT_FALSE(QvWoWAddOnSyncer::needsToReplace(v(1, 9, 5), v(1, 10, 0)));
    EXPECT_FALSE(QvWoWAddOnSyncer::needsToReplace(v(1, 2, 3), v(1, 2, 3)));
    EXPECT_TRUE(QvWoWAddOnSyncer::needsToReplace(v(1, 2, 4), v(1, 2, 3)));
    EXPECT_TRUE(QvWoWAddOnSyncer::needsToReplace(v(2, 0, 0), v(1, 255, 255)));
    EXPECT_FALSE(QvWoWAddOnSyncer::needsToReplace(v(0, 0, 0), v(0, 0, 1)));
}

struct LoaderCase
{
    const char *before;
    const char *after;
};

void PrintTo(const LoaderCase &c, std::ostream *out) { *out << c.before; }

class DeviceLoaderText : public testing::TestWithParam<LoaderCase>
{
};

TEST_P(DeviceLoaderText, SetsTheWholeValueAndNeverReadsPastTheEnd)
{
    EXPECT_EQ(QvWoWAddOnSyncer::withDeviceLoaderValue(QString::fromUtf8(GetParam().before),
                                                       QStringLiteral("activeDevice"), 1),
              QString::fromUtf8(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DeviceLoaderText,
    testing::Values(LoaderCase {"L = { activeDevice = 2 }\n", "L = { activeDevice = 1 }\n"},
                    LoaderCase {"activeDevice = 2207, x", "activeDevice = 1, x"},
                    LoaderCase {"activeDevice\t=\t3", "activeDevice = 1"},
                    LoaderCase {"x activeDevice =", "x activeDevice = 1"},
                    LoaderCase {"x activeDevice", "x activeDevice"},
                    LoaderCase {"activeDevice is set below", "activeDevice is set below"},
                    LoaderCase {"nothing here", "nothing here"}));

struct ConnectedCase
{
    QStringList products;
    char value;
};

void PrintTo(const ConnectedCase &c, std::ostream *out) { *out << c.products.join(u',').toStdString(); }

class DeviceLoaderFiles : public AddOnSyncerTest, public testing::WithParamInterface<ConnectedCase>
{
};

TEST_P(DeviceLoaderFiles, SetTheConnectedProductsValueInBothFiles)
{
    const QString interfaceFile = fixture.addOns(QStringLiteral("FelgrimGuide/DeviceLoader.lua"));
    const QString savedFile = fixture.account(QStringLiteral("SavedVariables/FelgrimGuideLoader.lua"));
    ASSERT_TRUE(AddOnFixture::writeFile(interfaceFile, "FelgrimGuideLoader = { activeDevice = 0 }\n"));
    ASSERT_TRUE(AddOnFixture::writeFile(savedFile, "-- saved\nactiveDevice = 0"));
    syncer.addInstalledAddOn(AddOnFixture::chosenRecord());
    products.ids = GetParam().products;
    syncer.updateAddOnDeviceLoaderBasedOnProductArray(std::nullopt);
    const QByteArray line = QByteArray("activeDevice = ") + GetParam().value;
    EXPECT_EQ(AddOnFixture::readFile(interfaceFile), "FelgrimGuideLoader = { " + line + " }\n");
    EXPECT_EQ(AddOnFixture::readFile(savedFile), "-- saved\n" + line);
}

INSTANTIATE_TEST_SUITE_P(Products, DeviceLoaderFiles,
                         testing::Values(ConnectedCase {{"513", "275"}, '1'}, ConnectedCase {{"520"}, '2'},
                                         ConnectedCase {{"519", "520"}, '1'}));

TEST_F(AddOnSyncerTest, DeviceLoaderFilesWithoutTheKeyOrProductsStayAlone)
{
    const QString interfaceFile = fixture.addOns(QStringLiteral("FelgrimGuide/DeviceLoader.lua"));
    ASSERT_TRUE(AddOnFixture::writeFile(interfaceFile, "-- no key here \xc3\xa9\n"));
    const QDateTime written = QFileInfo(interfaceFile).lastModified();
    syncer.addInstalledAddOn(AddOnFixture::chosenRecord());
    products.ids = QStringList {QStringLiteral("275")};
    syncer.updateAddOnDeviceLoaderBasedOnProductArray(std::nullopt);
    EXPECT_EQ(AddOnFixture::readFile(interfaceFile), "-- no key here \xc3\xa9\n");
    EXPECT_EQ(QFileInfo(interfaceFile).lastModified(), written);

    // No product of the order, or none at all: nothing is looked at.
    ASSERT_TRUE(AddOnFixture::writeFile(interfaceFile, "activeDevice = 0"));
    for (const std::optional<QStringList> &ids : {std::optional<QStringList> {}, std::optional(QStringList {"42"})}) {
        products.ids = ids;
        syncer.updateAddOnDeviceLoaderBasedOnProductArray(std::nullopt);
        EXPECT_EQ(AddOnFixture::readFile(interfaceFile), "activeDevice = 0");
    }
}

struct InstallCase
{
    const char *what;
    const char *installed; // version of the add-on in the game; nullptr: none
    bool checkBox;
    bool replaced;
};

void PrintTo(const InstallCase &c, std::ostream *out) { *out << c.what; }

class AddOnInstall : public AddOnSyncerTest, public testing::WithParamInterface<InstallCase>
{
};

TEST_P(AddOnInstall, ACheckedPackageReachesTheGameWhenNewerAndChosen)
{
    const InstallCase &c = GetParam();
    if (c.installed) {
        ASSERT_TRUE(AddOnFixture::writeFile(fixture.addOns(QStringLiteral("FelgrimGuide/FelgrimGuide.toc")),
                                            QByteArray("## Version: ") + c.installed + "\n"));
        ASSERT_TRUE(AddOnFixture::writeFile(fixture.addOns(QStringLiteral("FelgrimGuide/Old.lua")), "old"));
    }
    ASSERT_TRUE(AddOnFixture::writeFile(fixture.addOns(QStringLiteral("Other/Other.toc")), "other"));
    syncer.addPathToArray(fixture.package(QStringLiteral("1.2.0")));
    EXPECT_EQ(syncer.addOnFilePaths().size(), 1);
    EXPECT_TRUE(syncer.unzipDownloadedFiles());
    EXPECT_TRUE(syncer.addOnFilePaths().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(fixture.store(QStringLiteral("FelgrimGuide/FelgrimGuide/FelgrimGuide.toc"))));

    syncer.syncAddOnDataWithAddOn(AddOnFixture::chosenRecord(c.checkBox));
    const QByteArray core = AddOnFixture::readFile(fixture.addOns(QStringLiteral("FelgrimGuide/Core.lua")));
    EXPECT_EQ(core, c.replaced ? QByteArray("-- version 1.2.0\n") : QByteArray());
    if (c.installed)
        EXPECT_EQ(QFileInfo::exists(fixture.addOns(QStringLiteral("FelgrimGuide/Old.lua"))), !c.replaced);
    EXPECT_EQ(AddOnFixture::readFile(fixture.addOns(QStringLiteral("Other/Other.toc"))), "other");
    // The saved-variables file exists, empty, for the chosen account.
    EXPECT_TRUE(QFileInfo(fixture.account(QStringLiteral("SavedVariables/FelgrimGuide.lua"))).isFile());
    EXPECT_EQ(syncer.fileWatcher()->watchedPaths().size(), c.checkBox ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, AddOnInstall,
    testing::Values(InstallCase {"none installed", nullptr, true, true},
                    InstallCase {"older installed", "1.1.9", true, true},
                    InstallCase {"same installed", "1.2.0", true, false},
                    InstallCase {"newer installed", "1.10.0", true, false},
                    InstallCase {"check box off", nullptr, false, false}),
    [](const auto &info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(AddOnSyncerTest, APackageWithoutAnAddOnsNameUnpacksIntoSkarn)
{
    const QString file = fixture.downloads() + QStringLiteral("/extras.zip");
    ASSERT_TRUE(AddOnFixture::writeZip(file, {{"Readme.txt", "hello"}}));
    syncer.addPathToArray(file);
    syncer.addPathToArray(file);
    syncer.addPathToArray(fixture.downloads() + QStringLiteral("/gone.zip")); // listed, then skipped
    EXPECT_EQ(syncer.addOnFilePaths(), QStringList {file});
    EXPECT_TRUE(syncer.unzipDownloadedFiles());
    EXPECT_EQ(AddOnFixture::readFile(fixture.store(QStringLiteral("Skarn/Readme.txt"))), "hello");
}

struct HostileCase
{
    const char *what;
    std::vector<addon_fixture::ZipEntry> entries;
};

void PrintTo(const HostileCase &c, std::ostream *out) { *out << c.what; }

class HostilePackage : public AddOnSyncerTest, public testing::WithParamInterface<HostileCase>
{
};

TEST_P(HostilePackage, IsRefusedAndNothingReachesTheGame)
{
    const QString file = fixture.downloads() + QStringLiteral("/FelgrimGuideWOWAddOn.zip");
    ASSERT_TRUE(AddOnFixture::writeZip(file, GetParam().entries));
    const QStringList gameBefore = tree(fixture.game());
    syncer.addPathToArray(file);
    EXPECT_FALSE(syncer.unzipDownloadedFiles());
    EXPECT_TRUE(tree(fixture.store()).isEmpty() || tree(fixture.store()) == QStringList {"FelgrimGuide"});
    syncer.syncAddOnDataWithAddOn(AddOnFixture::chosenRecord());
    QStringList gameAfter = tree(fixture.game());
    gameAfter.removeAll(QStringLiteral("WTF/Account/Hero/SavedVariables/FelgrimGuide.lua"));
    EXPECT_EQ(gameAfter, gameBefore);
    EXPECT_FALSE(QFileInfo::exists(fixture.path(QStringLiteral("support/Quorvik/evil.lua"))));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, HostilePackage,
    testing::Values(HostileCase {"climbing entry", {{"FelgrimGuide/FelgrimGuide.toc", "## Version: 9.0.0\n"},
                                                    {"../../evil.lua", "evil"}}},
                    HostileCase {"link entry", {{"FelgrimGuide/FelgrimGuide.toc", "## Version: 9.0.0\n"},
                                                {"FelgrimGuide/Link.lua", "/etc/passwd", S_IFLNK}}}),
    [](const auto &info) { return info.param.what[0] == 'c' ? std::string("climbing") : std::string("link"); });

TEST_F(AddOnSyncerTest, OnlyPackagesInTheDownloadFolderAreListed)
{
    const QString outside = fixture.path(QStringLiteral("elsewhere/FelgrimGuideWOWAddOn.zip"));
    ASSERT_TRUE(AddOnFixture::writeZip(outside, {{"FelgrimGuide/FelgrimGuide.toc", "## Version: 9.0.0\n"}}));
    const QString linked = fixture.downloads() + QStringLiteral("/linked.zip");
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(linked).constData()), 0);
    syncer.addPathToArray(outside);
    syncer.addPathToArray(linked);
    syncer.addPathToArray(fixture.downloads() + QStringLiteral("/../elsewhere/FelgrimGuideWOWAddOn.zip"));
    syncer.addPathToArray(QString());
    EXPECT_TRUE(syncer.addOnFilePaths().isEmpty());
}

TEST_F(AddOnSyncerTest, CopiesNoLinkFromThePackageStoreIntoTheGame)
{
    ASSERT_TRUE(AddOnFixture::writeFile(fixture.store(QStringLiteral("FelgrimGuide/FelgrimGuide/FelgrimGuide.toc")),
                                        "## Version: 1.0.0\n"));
    ASSERT_EQ(::symlink("/etc", QFile::encodeName(fixture.store(QStringLiteral("FelgrimGuide/FelgrimGuide/etc"))).constData()), 0);
    ASSERT_EQ(::symlink("/etc", QFile::encodeName(fixture.store(QStringLiteral("FelgrimGuide/Top"))).constData()), 0);
    syncer.installAddOn(AddOnFixture::chosenRecord());
    EXPECT_TRUE(QFileInfo(fixture.addOns(QStringLiteral("FelgrimGuide/FelgrimGuide.toc"))).isFile());
    EXPECT_FALSE(QFileInfo(fixture.addOns(QStringLiteral("FelgrimGuide/etc"))).isSymLink());
    EXPECT_FALSE(QFileInfo(fixture.addOns(QStringLiteral("Top"))).isSymLink());
}

class RefusedAccount : public AddOnSyncerTest, public testing::WithParamInterface<const char *>
{
};

TEST_P(RefusedAccount, MakesNoFolderAndNoFile)
{
    ASSERT_TRUE(AddOnFixture::writeFile(fixture.addOns(QStringLiteral("FelgrimGuide/FelgrimGuide.toc")),
                                        "## Version: 1.0.0\n"));
    const QStringList before = tree(fixture.root.path());
    const QVariantMap record = AddOnFixture::chosenRecord(true, QString::fromUtf8(GetParam()));
    syncer.syncAddOnDataWithAddOn(record);
    syncer.addInstalledAddOn(record);
    products.ids = QStringList {QStringLiteral("275")};
    syncer.updateAddOnDeviceLoaderBasedOnProductArray(std::nullopt);
    QStringList after = tree(fixture.root.path());
    after.removeAll(QStringLiteral("tmp"));
    after.removeAll(QStringLiteral("tmp/Quorvik"));
    after.removeAll(QStringLiteral("tmp/Quorvik/Pellux"));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(syncer.fileWatcher()->watchedPaths().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedAccount, testing::Values("..", "a/b", "", "."));

struct ConfinedCase
{
    const char *fixed;
    std::optional<QString> name;
    const char *relative;
    const char *expected; // relative to the root; nullptr: refused
};

void PrintTo(const ConfinedCase &c, std::ostream *out) { *out << c.relative; }

class ConfinedPath : public testing::TestWithParam<ConfinedCase>
{
};

TEST_P(ConfinedPath, StaysBelowItsRoot)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("WTF/Account/Hero")));
    ASSERT_EQ(::symlink("/etc", QFile::encodeName(root.filePath(QStringLiteral("WTF/Account/Out"))).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(root.filePath(QStringLiteral("WTF/Account/Hero"))).constData(),
                        QFile::encodeName(root.filePath(QStringLiteral("WTF/Account/In"))).constData()), 0);
    const QString got = QvAddOnPaths::confined(root.path(), QLatin1String(GetParam().fixed), GetParam().name,
                                               QLatin1String(GetParam().relative));
    if (GetParam().expected)
        EXPECT_EQ(got, root.path() + u'/' + QLatin1String(GetParam().expected));
    else
        EXPECT_TRUE(got.isEmpty()) << got.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ConfinedPath,
    testing::Values(ConfinedCase {"WTF/Account", QStringLiteral("Hero"), "/SavedVariables/G.lua",
                                  "WTF/Account/Hero/SavedVariables/G.lua"},
                    ConfinedCase {"Interface/AddOns", std::nullopt, "G/./G.toc", "Interface/AddOns/G/G.toc"},
                    ConfinedCase {"WTF/Account", QStringLiteral("Hero"), "/../../../x.lua", nullptr},
                    ConfinedCase {"WTF/Account", QStringLiteral("Out"), "/passwd", nullptr},
                    ConfinedCase {"WTF/Account", QStringLiteral("In"), "/x.lua", "WTF/Account/In/x.lua"},
                    ConfinedCase {"WTF/Account", QStringLiteral(".."), "", nullptr},
                    ConfinedCase {"WTF/Account", QString(), "", nullptr}));

} // namespace
} // namespace QvAddOnSyncerTests
