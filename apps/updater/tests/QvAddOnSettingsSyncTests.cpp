// The add-on syncer's settings sync without the cloud: the items it builds,
// the write-back of a pulled saved-variables file, the clean-up after a
// carry-over, and the hand-over of watcher events to the main thread.
#include "AddOnFixture.h"

#include "apps/updater/QvMainThreadHandOver.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/QvWoWAddOnSyncer.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

#include <unistd.h>

namespace QvAddOnSettingsSyncTests {
namespace {

using namespace qv::updater;
using addon_fixture::AddOnFixture;

const QString kLua = QStringLiteral("SavedVariables/FelgrimGuide.lua");

class RecordingDelegate : public QvWOWSyncAddonDelegate
{
public:
    std::optional<QStringList> productArrayPIDs() override { return QStringList {QStringLiteral("300")}; }
    void postLuaToPellux(const QVariantMap &item) override { posts << "lua " + item.value("Name").toString(); }
    void postAddonSyncTick(const QVariantMap &item) override { posts << "tick " + item.value("Name").toString(); }
    void removeAddOnFromPellux(const QVariantMap &item) override
    {
        posts << "remove " + item.value("Name").toString() + " " + item.value("Path").toString();
    }
    int postWoWAccountName(const QVariantMap &item) override
    {
        posts << "account " + item.value("Name").toString();
        return 0;
    }
    void callGetAddonStatus() override { posts << QStringLiteral("status"); }
    QStringList posts;
};

QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray contents(const QVariantMap &item)
{
    return QByteArray::fromBase64(item.value(QStringLiteral("Contents")).toString().toLatin1());
}

class AddOnSettingsSync : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(fixture.isValid()); }

    QVariantMap pulled(const QByteArray &text) const
    {
        QVariantMap record = AddOnFixture::chosenRecord();
        record.insert(QStringLiteral("AddOn-LuaFile"), base64(text));
        return record;
    }

    AddOnFixture fixture;
    RecordingDelegate delegate;
    QvWoWAddOnSyncer syncer {&delegate};
};

TEST_F(AddOnSettingsSync, ItemsCarryTheRecordsNamesPathsAndWholeContents)
{
    QVariantMap record = AddOnFixture::chosenRecord(true, QStringLiteral("Héroïne"));
    const QVariantMap account = QvWoWAddOnSyncer::constructWOWAcctXMLtoPostForAddOn(record);
    EXPECT_EQ(account.value("Name"), "FelgrimGuideAccount.xml");
    EXPECT_EQ(account.value("Path"), QLatin1String(addon_fixture::kGuideGenericPath));
    EXPECT_EQ(contents(account), QStringLiteral("Héroïne").toUtf8()); // every UTF-8 byte
    EXPECT_EQ(account.value("ProductName"), "Pellux");
    EXPECT_EQ(account.value("OriginalSize"), 0);

    const QVariantMap tick = QvWoWAddOnSyncer::constructSyncTickXMLtoPostForAddOn(record);
    EXPECT_EQ(tick.value("Path"), R"(C:\ProgramData\Quorvik\Velmora\Accounts\WoWSync\Héroïne\FelgrimGuide)");
    EXPECT_EQ(contents(tick), "1");
    record.insert(QStringLiteral("AddOn-CheckBox"), 0);
    EXPECT_EQ(contents(QvWoWAddOnSyncer::constructSyncTickXMLtoPostForAddOn(record)), "0");

    ASSERT_TRUE(AddOnFixture::writeFile(fixture.path("game.lua"), "FelgrimGuideDB = { x = 1 }\n"));
    record.insert(QStringLiteral("luasyncpath"), fixture.path("game.lua"));
    EXPECT_EQ(contents(QvWoWAddOnSyncer::constructLuaXMLtoPostForAddOn(record)), "FelgrimGuideDB = { x = 1 }\n");

    // A key an item needs is missing: no item.
    for (const char *key : {"xmlaccount", "pelluxgenericpath", "AddOn-SyncAccountName"}) {
        QVariantMap without = record;
        without.remove(QLatin1String(key));
        EXPECT_TRUE(QvWoWAddOnSyncer::constructWOWAcctXMLtoPostForAddOn(without).isEmpty()) << key;
    }
    for (const char *key : {"xmltick", "pelluxspecificpath", "AddOn-SyncAccountName", "AddOn-CheckBox"}) {
        QVariantMap without = record;
        without.remove(QLatin1String(key));
        EXPECT_TRUE(QvWoWAddOnSyncer::constructSyncTickXMLtoPostForAddOn(without).isEmpty()) << key;
    }
    for (const char *key : {"xmllua", "pelluxspecificpath", "AddOn-SyncAccountName", "luasyncpath"}) {
        QVariantMap without = record;
        without.remove(QLatin1String(key));
        EXPECT_TRUE(QvWoWAddOnSyncer::constructLuaXMLtoPostForAddOn(without).isEmpty()) << key;
    }
    // The saved-variables item never reads through a link.
    ASSERT_EQ(::symlink(qPrintable(fixture.path("game.lua")), qPrintable(fixture.path("link.lua"))), 0);
    record.insert(QStringLiteral("luasyncpath"), fixture.path("link.lua"));
    EXPECT_TRUE(QvWoWAddOnSyncer::constructLuaXMLtoPostForAddOn(record).isEmpty());
}

TEST_F(AddOnSettingsSync, AccountNamesThatCouldLeadElsewhereAreNotKept)
{
    for (const char *name : {"../../x", "..", "a/b", "."}) {
        QVariantMap record = AddOnFixture::chosenRecord(true, QStringLiteral("Hero"));
        syncer.addInstalledAddOn(record);
        record.insert(QStringLiteral("AddOn-SyncAccountName"), QString::fromUtf8(name));
        syncer.addInstalledAddOn(record);
        syncer.addAddOnForMigration(record);
        // The earlier, accepted name stays; the refused one is never kept.
        EXPECT_EQ(syncer.localAddOns().value(0).toMap().value("AddOn-SyncAccountName"), "Hero") << name;
        EXPECT_FALSE(syncer.toMigrateAddOns().value(0).toMap().contains("AddOn-SyncAccountName")) << name;
    }
    // The configurator's choice with such a name keeps the one before.
    syncer.respondSyncerFromUIsignal({{"PELLUX_UI_ADDON_STATUS", true}, {"PELLUX_UI_PRODUCT_ID", 275},
                                      {"PELLUX_UI_ADDON_ACCOUNT", "../../x"}});
    EXPECT_EQ(syncer.localAddOns().value(0).toMap().value("AddOn-SyncAccountName"), "Hero");
    EXPECT_FALSE(QFileInfo::exists(fixture.path("x")));
    EXPECT_FALSE(QFileInfo::exists(fixture.game() + "/x"));
}

TEST_F(AddOnSettingsSync, WriteBackReplacesTheFileOrMakesItsFolder)
{
    ASSERT_TRUE(QDir(fixture.account()).removeRecursively());
    syncer.syncLocalAddOnLuaWithServerAddOn(pulled("first\n"));
    EXPECT_EQ(AddOnFixture::readFile(fixture.account(kLua)), "first\n");
    syncer.syncLocalAddOnLuaWithServerAddOn(pulled("second\n"));
    EXPECT_EQ(AddOnFixture::readFile(fixture.account(kLua)), "second\n");
    // Not writable or executable for others, no temporary file left.
    const QFile::Permissions permissions = QFileInfo(fixture.account(kLua)).permissions();
    EXPECT_FALSE(permissions & (QFile::WriteOther | QFile::ExeOther | QFile::ExeOwner));
    EXPECT_EQ(QDir(fixture.account("SavedVariables")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(AddOnSettingsSync, WriteBackLeavesTheFileAloneForBadTextOrTooMuch)
{
    ASSERT_TRUE(AddOnFixture::writeFile(fixture.account(kLua), "kept\n"));
    QVariantMap record = AddOnFixture::chosenRecord();
    record.insert(QStringLiteral("AddOn-LuaFile"), QStringLiteral("not base64 at all!"));
    syncer.syncLocalAddOnLuaWithServerAddOn(record);
    EXPECT_EQ(AddOnFixture::readFile(fixture.account(kLua)), "kept\n");

    ASSERT_TRUE(qv::UserDefaults(QLatin1String(constants::kDefaultsDomain))
                    .setValue(QLatin1String(QvWoWAddOnSyncer::kSavedVariablesLimitSetting), 16));
    syncer.syncLocalAddOnLuaWithServerAddOn(pulled(QByteArray(17, 'x')));
    EXPECT_EQ(AddOnFixture::readFile(fixture.account(kLua)), "kept\n");
    syncer.syncLocalAddOnLuaWithServerAddOn(pulled(QByteArray(16, 'y')));
    EXPECT_EQ(AddOnFixture::readFile(fixture.account(kLua)), QByteArray(16, 'y'));
}

TEST_F(AddOnSettingsSync, WriteBackReplacesALinkAndNeverWritesThroughIt)
{
    // A link to another file of the game folder is replaced by the file.
    const QString inside = fixture.game() + "/inside.txt";
    ASSERT_TRUE(AddOnFixture::writeFile(inside, "other\n"));
    ASSERT_EQ(::symlink(qPrintable(inside), qPrintable(fixture.account(kLua))), 0);
    syncer.syncLocalAddOnLuaWithServerAddOn(pulled("pulled\n"));
    EXPECT_EQ(AddOnFixture::readFile(inside), "other\n");
    EXPECT_FALSE(QFileInfo(fixture.account(kLua)).isSymLink());
    EXPECT_EQ(AddOnFixture::readFile(fixture.account(kLua)), "pulled\n");

    // A link out of the game folder is refused and its target left alone.
    const QString outside = fixture.path("outside.txt");
    ASSERT_TRUE(AddOnFixture::writeFile(outside, "precious\n"));
    ASSERT_TRUE(QFile::remove(fixture.account(kLua)));
    ASSERT_EQ(::symlink(qPrintable(outside), qPrintable(fixture.account(kLua))), 0);
    syncer.syncLocalAddOnLuaWithServerAddOn(pulled("again\n"));
    EXPECT_EQ(AddOnFixture::readFile(outside), "precious\n");

    // An account folder that is a link out of the game folder is not written.
    const QString elsewhere = fixture.path("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere + "/SavedVariables"));
    ASSERT_EQ(::symlink(qPrintable(elsewhere), qPrintable(fixture.game() + "/WTF/Account/Away")), 0);
    QVariantMap away = pulled("pulled\n");
    away.insert(QStringLiteral("AddOn-SyncAccountName"), QStringLiteral("Away"));
    syncer.syncLocalAddOnLuaWithServerAddOn(away);
    EXPECT_FALSE(QFileInfo::exists(elsewhere + "/SavedVariables/FelgrimGuide.lua"));
}

TEST_F(AddOnSettingsSync, CleanUpRemovesOnlyTheOlderAddOnsOwnEntries)
{
    for (const char *folder : {"FelgrimOld", "FelgrimOld_Options", "Other", "Felgrim", "OldFelgrimOld"})
        ASSERT_TRUE(AddOnFixture::writeFile(fixture.addOns(QString::fromUtf8(folder) + "/a.lua"), "x"));
    const QString target = fixture.path("shared");
    ASSERT_TRUE(AddOnFixture::writeFile(target + "/keep.lua", "x"));
    ASSERT_EQ(::symlink(qPrintable(target), qPrintable(fixture.addOns("FelgrimOldLink"))), 0);

    QVariantMap older = *QvWoWAddOnSyncer::oldAddOnDictFromPID(QStringLiteral("300"));
    syncer.deleteLocalInterfaceAddOnFiles(older);
    QStringList left = QDir(fixture.addOns()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    left.sort();
    EXPECT_EQ(left, (QStringList {"Felgrim", "OldFelgrimOld", "Other"}));
    EXPECT_TRUE(QFileInfo::exists(target + "/keep.lua"));

    // A saved-variables file named ".lua" or none names no add-on: nothing goes.
    for (const char *luapath : {"/SavedVariables/.lua", "/SavedVariables/", ""}) {
        older.insert(QStringLiteral("luapath"), QString::fromUtf8(luapath));
        syncer.deleteLocalInterfaceAddOnFiles(older);
        EXPECT_EQ(QDir(fixture.addOns()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3) << luapath;
    }
}

TEST_F(AddOnSettingsSync, OlderAddOnsItemsAreRemovedOnceTheReplacingOneHasAnAccount)
{
    syncer.removeMigrateAddOnsFromServer();
    EXPECT_TRUE(delegate.posts.isEmpty());
    syncer.addInstalledAddOn(AddOnFixture::chosenRecord(true, QStringLiteral("Hero")));
    syncer.removeMigrateAddOnsFromServer();
    EXPECT_EQ(delegate.posts,
              (QStringList {R"(remove FelgrimOldTick.xml C:\ProgramData\Quorvik\Velmora\Accounts\WoWSync\Hero\FelgrimOld)",
                            R"(remove FelgrimOldSettings.xml C:\ProgramData\Quorvik\Velmora\Accounts\WoWSync\Hero\FelgrimOld)",
                            R"(remove FelgrimOldAccount.xml C:\ProgramData\Quorvik\Velmora\Accounts\WoWSync\FelgrimOld)"}));
}

TEST(MainThreadHandOver, RunsOnTheMainThreadAndCloseLetsAWaiterGo)
{
    QvMainThreadHandOver handOver;
    std::atomic<int> ran {0};
    std::atomic<bool> returned {false};
    // The second hand-over waits until the main thread has left its loop, so
    // that loop cannot run it.
    std::atomic<bool> loopLeft {false};
    std::thread worker([&] {
        EXPECT_TRUE(handOver.run([&] { ran = QCoreApplication::instance()->thread() == QThread::currentThread() ? 1 : 2; }));
        while (!loopLeft)
            std::this_thread::yield();
        // The main thread does not turn its loop now: only close() lets this go.
        EXPECT_FALSE(handOver.run([&] { ran = 3; }));
        returned = true;
    });
    while (ran == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    loopLeft = true;
    EXPECT_EQ(ran, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(returned);
    handOver.close();
    worker.join();
    EXPECT_TRUE(returned);
    // The dropped work never runs, also once the loop turns again.
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(handOver.run([] {}));
}

} // namespace
} // namespace QvAddOnSettingsSyncTests
