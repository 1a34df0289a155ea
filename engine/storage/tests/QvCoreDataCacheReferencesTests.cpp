// The reference maps of buttons and keys that switch to a profile or play a
// macro, and the cascades that reset them to the device's default when that
// profile or macro is deleted: plain and keymap-form devices, keys re-assigned
// since, keys the default profile has no record for, and the maps afterwards.
// Most cases run on a cache without a store; one goes through the store.
#include "engine/storage/QvCoreDataDevice.h"
#include "engine/storage/tests/QvStoreTestRoot.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace QvCoreDataCacheReferencesTests {

using M = QVariantMap;
using L = QVariantList;

M rec(int command, const QVariant &param1 = 0)
{
    return {{"command", command}, {"param1", param1}, {"param2", 0}};
}
M playMacro(const QString &uuid)
{
    return rec(10, uuid);
}
M switchTo(const QString &uuid)
{
    return rec(17, uuid);
}
const M kDefaultRecord = rec(45);

M macro(const QString &uuid)
{
    return {{"macroID", uuid}, {"MacroName", uuid}, {"sequence", L{M{{"page", 7}, {"argument", 4}, {"command", 1}}}}};
}

M profile(const QString &uuid, const M &lists)
{
    M p{{"ProfileID", uuid}, {"ProfileName", uuid}};
    for (auto it = lists.begin(); it != lists.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

const M kMouseDefault = profile("default", {{"Buttons", M{{"01", rec(1)}, {"02", rec(2)}, {"03", rec(3)}}},
                                            {"Keys", M{{"05", rec(16, 5)}}}});
const M kKeypadDefault = profile(
    "default", {{"Keymap", L{M{{"Keys", M{{"10", rec(16, 10)}}}},
                             M{{"Keys", M{{"11", rec(16, 11)}}}, {"Buttons", M{{"20", rec(1)}}}}}},
                {"KeymapID", 0}});

// The record under a list (and keymap position, when given) of a profile.
M recordOf(const M &profile, const QString &list, const QString &name, int keymap = -1)
{
    const M owner = keymap < 0 ? profile : profile.value("Keymap").toList().value(keymap).toMap();
    return owner.value(list).toMap().value(name).toMap();
}

// Whether any device's entry of a reference map names `uuid`.
bool mentions(const std::optional<M> &map, const QString &uuid)
{
    for (const QVariant &device : map.value_or(M())) {
        if (device.toMap().contains(uuid))
            return true;
    }
    return false;
}

class References : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(QvStoreTestRoot::storage(), nullptr);
        cache = QvStoreTestRoot::storelessCache();
    }
    void TearDown() override
    {
        facades.clear();
        cache.reset();
    }
    QvRecordingStorageOwner &device(const QString &name, const QString &type, const M &defaults)
    {
        owners.push_back(std::make_unique<QvRecordingStorageOwner>());
        facades.push_back(QvCoreDataDevice::initWithDevice(cache.get(), name, 1, 2, type, defaults));
        facades.back()->setDelegate(owners.back().get());
        return *owners.back();
    }
    void add(const QString &deviceName, const M &p)
    {
        ASSERT_EQ(cache->addProfile(p, deviceName), CacheResultDone);
    }
    M cached(const QString &deviceName, const QString &uuid)
    {
        cache->waitforOperation();
        return cache->getProfileWithUUID(uuid, deviceName).value_or(M());
    }

    std::vector<std::unique_ptr<QvRecordingStorageOwner>> owners; // outlive the facades
    std::unique_ptr<QvCoreDataCache> cache;
    std::vector<std::unique_ptr<QvCoreDataDevice>> facades;
};

TEST_F(References, DeletingAMacroResetsItsKeysInEveryProfileOfEveryDevice)
{
    QvRecordingStorageOwner &mouse = device("Ref Mouse", "Mouse", kMouseDefault);
    QvRecordingStorageOwner &keypad = device("Ref Keypad", "Keypad", kKeypadDefault);
    ASSERT_EQ(cache->addMacro(macro("M")), CacheResultDone);
    ASSERT_EQ(cache->addMacro(macro("M2")), CacheResultDone);
    add("Ref Mouse", profile("P1", {{"Buttons", M{{"01", playMacro("M")}, {"02", playMacro("M2")},
                                                  {"03", switchTo("P2")}}}}));
    add("Ref Mouse", profile("P2", {{"Keys", M{{"05", playMacro("M")}}}, {"Buttons", M{{"01", rec(4)}}}}));
    const L keymaps{M{{"Keys", M{{"10", playMacro("M")}}}},
                    M{{"Keys", M{{"11", playMacro("M")}, {"12", rec(5)}}}, {"Buttons", M{{"20", playMacro("M")}}}}};
    add("Ref Keypad", profile("K1", {{"Keymap", keymaps}, {"KeymapID", 1}, {"Keys", keymaps[1].toMap().value("Keys")},
                                     {"Buttons", keymaps[1].toMap().value("Buttons")}}));
    // Keymap 0 is active, but the side panel's keys are the top-level keys.
    add("Ref Keypad", profile("K2", {{"Keymap", L{keymaps[0]}}, {"KeymapID", 0},
                                     {"SidePanel", L{M{{"Keys", M{{"30", rec(9)}}}}}}, {"SidePanelId", 0}}));
    cache->waitforOperation();

    const M mouseRefs = cache->macrosMapping().value_or(M()).value("Ref Mouse").toMap();
    EXPECT_EQ(mouseRefs.value("M").toMap(),
              (M{{"P1", M{{"Buttons", QStringList{"01"}}}}, {"P2", M{{"Keys", QStringList{"05"}}}}}));
    EXPECT_EQ(mouseRefs.value("M2").toMap(), (M{{"P1", M{{"Buttons", QStringList{"02"}}}}}));
    EXPECT_EQ(cache->macrosMapping().value_or(M()).value("Ref Keypad").toMap().value("M").toMap().value("K1").toMap(),
              (M{{"0", M{{"Keys", QStringList{"10"}}}}, {"1", M{{"Keys", QStringList{"11"}}, {"Buttons", QStringList{"20"}}}}}));
    EXPECT_EQ(cache->profilesMapping().value_or(M()).value("Ref Mouse").toMap().value("P2").toMap(),
              (M{{"P1", M{{"Buttons", QStringList{"03"}}}}}));
    mouse.clear();
    keypad.clear();

    ASSERT_EQ(cache->removeMacroWithUUID("M"), CacheResultDone);
    const M p1 = cached("Ref Mouse", "P1");
    EXPECT_EQ(recordOf(p1, "Buttons", "01"), rec(1));
    EXPECT_EQ(recordOf(p1, "Buttons", "02"), playMacro("M2"));
    EXPECT_EQ(recordOf(p1, "Buttons", "03"), switchTo("P2"));
    const M p2 = cached("Ref Mouse", "P2");
    EXPECT_EQ(recordOf(p2, "Keys", "05"), rec(16, 5));
    EXPECT_EQ(recordOf(p2, "Buttons", "01"), rec(4));

    const M k1 = cached("Ref Keypad", "K1");
    EXPECT_EQ(recordOf(k1, "Keys", "10", 0), rec(16, 10));
    EXPECT_EQ(recordOf(k1, "Keys", "11", 1), rec(16, 11));
    EXPECT_EQ(recordOf(k1, "Keys", "12", 1), rec(5));
    EXPECT_EQ(recordOf(k1, "Buttons", "20", 1), rec(1));
    EXPECT_EQ(k1.value("Keys"), k1.value("Keymap").toList().at(1).toMap().value("Keys"));
    EXPECT_EQ(k1.value("Buttons"), k1.value("Keymap").toList().at(1).toMap().value("Buttons"));
    const M k2 = cached("Ref Keypad", "K2");
    EXPECT_EQ(recordOf(k2, "Keys", "10", 0), rec(16, 10));
    EXPECT_EQ(k2.value("Keys").toMap(), (M{{"30", rec(9)}}));

    EXPECT_FALSE(mentions(cache->macrosMapping(), "M"));
    EXPECT_TRUE(mentions(cache->macrosMapping(), "M2"));
    EXPECT_TRUE(mentions(cache->profilesMapping(), "P2"));
    // Each touched profile once, to the device's receivers.
    QStringList mouseCalls = mouse.calls(), keypadCalls = keypad.calls();
    mouseCalls.sort();
    keypadCalls.sort();
    EXPECT_EQ(mouseCalls, (QStringList{"profile P1 4", "profile P2 4"}));
    EXPECT_EQ(keypadCalls, (QStringList{"profile K1 4", "profile K2 4"}));
}

TEST_F(References, OnlyKeysThatStillReferToTheDeletedItemAreReset)
{
    QvRecordingStorageOwner &mouse = device("Edge Mouse", "Mouse", kMouseDefault);
    ASSERT_EQ(cache->addMacro(macro("M")), CacheResultDone);
    add("Edge Mouse", profile("P", {{"Buttons", M{{"01", playMacro("M")}, {"02", playMacro("M")}, {"09", playMacro("M")}}},
                                    {"QvKeys", M{{"DKMM1", playMacro("M")}}}}));
    // Button 02 is re-assigned, and the same update twice lists 01 once.
    const M updated = profile("P", {{"Buttons", M{{"01", playMacro("M")}, {"02", rec(5)}, {"09", playMacro("M")}}},
                                    {"QvKeys", M{{"DKMM1", playMacro("M")}}}});
    ASSERT_EQ(cache->updateProfileWithUUID("P", updated, "Edge Mouse"), CacheResultDone);
    ASSERT_EQ(cache->updateProfileWithUUID("P", updated, "Edge Mouse"), CacheResultDone);
    cache->waitforOperation();
    EXPECT_EQ(cache->macrosMapping().value_or(M()).value("Edge Mouse").toMap().value("M").toMap().value("P").toMap(),
              (M{{"Buttons", QStringList{"01", "09"}}, {"QvKeys", QStringList{"DKMM1"}}}));
    mouse.clear();

    ASSERT_EQ(cache->removeMacroWithUUID("M"), CacheResultDone);
    const M p = cached("Edge Mouse", "P");
    const struct
    {
        const char *list;
        const char *name;
        M expected;
    } rows[] = {
        {"Buttons", "01", rec(1)},          // the default's record
        {"Buttons", "02", rec(5)},          // re-assigned: kept
        {"Buttons", "09", kDefaultRecord},  // no default record: "DEFAULT"
        {"QvKeys", "DKMM1", kDefaultRecord}, // the default has no such list
    };
    for (const auto &row : rows)
        EXPECT_EQ(recordOf(p, row.list, row.name), row.expected) << row.list << ' ' << row.name;
    EXPECT_EQ(p.value("Keys").toMap(), M()); // written, empty, as the profile lacked it
    EXPECT_EQ(mouse.calls(), QStringList{"profile P 4"});
    EXPECT_FALSE(mentions(cache->macrosMapping(), "M"));
}

TEST_F(References, DeletingAProfileResetsTheSwitchesToItAndDropsItsOwnReferences)
{
    QvRecordingStorageOwner &mouse = device("Switch Mouse", "Mouse", kMouseDefault);
    ASSERT_EQ(cache->addMacro(macro("M")), CacheResultDone);
    add("Switch Mouse", profile("P", {{"Buttons", M{{"01", switchTo("Q")}, {"02", switchTo("R")}}}}));
    // Q switches to itself and plays M.
    add("Switch Mouse", profile("Q", {{"Buttons", M{{"01", switchTo("Q")}, {"03", playMacro("M")}}}}));
    add("Switch Mouse", profile("R", {{"Buttons", M{{"01", switchTo("P")}}}}));
    cache->waitforOperation();
    mouse.clear();

    ASSERT_EQ(cache->removeProfileWithUUID("Q", "Switch Mouse"), CacheResultDone);
    const M p = cached("Switch Mouse", "P");
    EXPECT_EQ(recordOf(p, "Buttons", "01"), rec(1));
    EXPECT_EQ(recordOf(p, "Buttons", "02"), switchTo("R"));
    EXPECT_EQ(mouse.calls(), QStringList{"profile P 4"}); // Q itself is gone: no write
    const M switches = cache->profilesMapping().value_or(M()).value("Switch Mouse").toMap();
    EXPECT_EQ(switches.keys(), (QStringList{"P", "R"}));
    EXPECT_FALSE(mentions(cache->macrosMapping(), "M")); // Q was the only user of M

    // Removing all: no profile is left to write, and no reference stays.
    mouse.clear();
    ASSERT_EQ(cache->removeAllProfilesFromDevice("Switch Mouse"), CacheResultDone);
    cache->waitforOperation();
    EXPECT_TRUE(mouse.calls().isEmpty());
    EXPECT_FALSE(cache->profilesMapping().value_or(M()).contains("Switch Mouse"));
}

TEST_F(References, DeletingAllMacrosRunsOneCascadePerMacro)
{
    QvRecordingStorageOwner &mouse = device("All Mouse", "Mouse", kMouseDefault);
    ASSERT_EQ(cache->addMacro(macro("M1")), CacheResultDone);
    ASSERT_EQ(cache->addMacro(macro("M2")), CacheResultDone);
    add("All Mouse", profile("P", {{"Buttons", M{{"01", playMacro("M1")}, {"02", playMacro("M2")}}}}));
    cache->waitforOperation();
    mouse.clear();

    ASSERT_EQ(cache->removeAllMacros(), CacheResultDone);
    const M p = cached("All Mouse", "P");
    EXPECT_EQ(recordOf(p, "Buttons", "01"), rec(1));
    EXPECT_EQ(recordOf(p, "Buttons", "02"), rec(2));
    EXPECT_EQ(mouse.calls(), QStringList(2, "profile P 4"));
    EXPECT_FALSE(cache->macrosMapping().value_or(M()).contains("All Mouse"));
}

TEST_F(References, ADeviceWithoutADefaultProfileFallsBackToTheDefaultAssignment)
{
    QvRecordingStorageOwner &bare = device("Bare Mouse", "", {});
    ASSERT_EQ(cache->addMacro(macro("M")), CacheResultDone);
    add("Bare Mouse", profile("P", {{"Buttons", M{{"01", playMacro("M")}, {"02", rec(2)}}}}));
    add("Bare Mouse", profile("K", {{"Keymap", L{M{{"Keys", M{{"10", playMacro("M")}}}}}}}));
    cache->waitforOperation();

    ASSERT_EQ(cache->removeMacroWithUUID("M"), CacheResultDone);
    const M p = cached("Bare Mouse", "P");
    EXPECT_EQ(recordOf(p, "Buttons", "01"), kDefaultRecord);
    EXPECT_EQ(recordOf(p, "Buttons", "02"), rec(2));
    EXPECT_EQ(recordOf(cached("Bare Mouse", "K"), "Keys", "10", 0), kDefaultRecord);
    EXPECT_FALSE(mentions(cache->macrosMapping(), "M"));
    EXPECT_EQ(bare.calls().size(), 2);
}

// Through the store: a refresh builds the maps from the stored profiles, and
// the reset profile is stored.
TEST(StoreReferences, ARefreshBuildsTheMapsAndTheResetReachesTheStore)
{
    ASSERT_NE(QvStoreTestRoot::storage(), nullptr);
    auto cache = QvCoreDataCache::create();
    ASSERT_TRUE(cache->hasStore());
    QvRecordingStorageOwner owner;
    auto facade = QvCoreDataDevice::initWithDevice(cache.get(), "Stored Mouse", 1, 2, "Mouse", kMouseDefault);
    facade->setDelegate(&owner);
    cache->waitforOperation();
    ASSERT_EQ(facade->addMacro(macro("m-stored")), CacheResultDone);
    ASSERT_EQ(facade->addProfile(profile("p-stored", {{"Buttons", M{{"01", playMacro("m-stored")}, {"02", rec(2)}}}})),
              CacheResultDone);
    cache->waitforOperation();

    auto reread = QvCoreDataCache::create();
    reread->setDefault(kMouseDefault, "Stored Mouse");
    reread->refreshProfilesForDevice("Stored Mouse", true);
    EXPECT_EQ(reread->macrosMapping().value_or(M()).value("Stored Mouse").toMap().value("m-stored").toMap(),
              (M{{"p-stored", M{{"Buttons", QStringList{"01"}}}}}));
    ASSERT_EQ(reread->removeMacroWithUUID("m-stored"), CacheResultDone);
    reread->waitforOperation();
    EXPECT_FALSE(mentions(reread->macrosMapping(), "m-stored"));

    cache->refreshAllAndWait(true);
    const M stored = cache->getProfileWithUUID("p-stored", "Stored Mouse").value_or(M());
    EXPECT_EQ(recordOf(stored, "Buttons", "01").value("command").toInt(), 1);
    EXPECT_EQ(recordOf(stored, "Buttons", "02").value("command").toInt(), 2);
    EXPECT_FALSE(mentions(cache->macrosMapping(), "m-stored"));
    EXPECT_FALSE(QvStoreTestRoot::user()->macroWithUUID("m-stored"));
}

} // namespace QvCoreDataCacheReferencesTests
} // namespace qv::test
