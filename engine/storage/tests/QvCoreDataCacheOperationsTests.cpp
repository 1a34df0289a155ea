// The cache's operations on macros, inter-device functions, profiles,
// lighting layers, device settings, calibration lists and mats: what memory
// holds afterwards and which store writes are queued (each write completes
// once, to its writer). Most cases run on a cache without a store; the store
// cases use the program's store in a temporary root.
#include "engine/storage/QvStoreClientResultCode.h"
#include "engine/storage/tests/QvStoreTestRoot.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace qv::test {
namespace QvCoreDataCacheOperationsTests {

using M = QVariantMap;
using L = QVariantList;

M macro(const QString &uuid, const QString &name = "m")
{
    return {{"macroID", uuid}, {"MacroName", name}, {"sequence", L{M{{"page", 7}, {"argument", 4}, {"command", 1}}}}};
}

M profile(const QString &uuid, const QString &name = "p")
{
    return {{"ProfileID", uuid}, {"ProfileName", name}};
}

M layer(const QString &uuid)
{
    return {{"uuid", uuid}, {"effect", "STATIC"}, {"enabled", true}};
}

M mat(const QVariant &squal, const QString &name)
{
    M m{{"MatName", name}};
    if (squal.isValid())
        m.insert("SQUAL", squal);
    return m;
}

QStringList names(const std::optional<L> &mats)
{
    QStringList out;
    for (const QVariant &m : mats.value_or(L()))
        out.append(m.toMap().value("MatName").toString());
    return out;
}

class CacheOperations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(QvStoreTestRoot::storage(), nullptr);
        cache = QvStoreTestRoot::storelessCache();
        ASSERT_FALSE(cache->hasStore());
        // The first load runs on the worker and replaces memory: wait for it.
        cache->waitforOperation();
    }
    // What the writer heard once the queue is empty.
    QList<int> queued()
    {
        cache->waitforOperation();
        return writer.operationIds();
    }

    QvCompletionRecorder writer; // outlives the cache's queue
    std::unique_ptr<QvCoreDataCache> cache;
};

TEST_F(CacheOperations, RefusedUserWritesChangeNothingAndQueueNothing)
{
    ASSERT_EQ(cache->addMacro(macro("m1", "first"), &writer), CacheResultDone);
    ASSERT_EQ(cache->addInterDeviceFunction({{"Interdevice ID", "f1"}, {"name", "x"}}, &writer), CacheResultDone);
    ASSERT_EQ(queued(), (QList<int>{CacheOperationAddMacro, CacheOperationAddInterDeviceFunction}));

    const struct
    {
        const char *name;
        std::function<int()> write;
    } refused[] = {
        {"add existing macro", [&] { return cache->addMacro(macro("m1", "again"), &writer); }},
        {"add macro without id", [&] { return cache->addMacro({{"MacroName", "x"}}, &writer); }},
        {"update uncached macro", [&] { return cache->updateMacro(macro("m2"), "m2", &writer); }},
        {"remove uncached macro", [&] { return cache->removeMacroWithUUID("m2", &writer); }},
        {"add existing function", [&] { return cache->addInterDeviceFunction({{"Interdevice ID", "f1"}}, &writer); }},
        {"update uncached function",
         [&] { return cache->updateInterDeviceFunction({{"Interdevice ID", "f2"}}, "f2", &writer); }},
        {"remove uncached function", [&] { return cache->removeInterDeviceFunctionWithUUID("f2", &writer); }},
        {"update profile of uncached device", [&] { return cache->updateProfileWithUUID("p", profile("p"), "D", &writer); }},
        {"remove profile of uncached device", [&] { return cache->removeProfileWithUUID("p", "D", &writer); }},
        {"add profile without id", [&] { return cache->addProfile({{"ProfileName", "x"}}, "D", &writer); }},
        {"add profile without device", [&] { return cache->addProfile(profile("p"), "", &writer); }},
    };
    for (const auto &row : refused)
        EXPECT_EQ(row.write(), CacheResultRefused) << row.name;
    EXPECT_EQ(queued().size(), 2);
    EXPECT_EQ(cache->getMacroWithMacroUUID("m1")->value("MacroName"), "first");
}

TEST_F(CacheOperations, RemovingAllOfACollectionDropsItUntilTheNextAdd)
{
    // Nothing cached yet: done, and nothing to queue.
    EXPECT_EQ(cache->removeAllMacros(&writer), CacheResultDone);
    EXPECT_EQ(cache->removeAllInterDeviceFunctions(&writer), CacheResultDone);
    EXPECT_TRUE(queued().isEmpty());

    ASSERT_EQ(cache->addMacro(macro("a"), &writer), CacheResultDone);
    ASSERT_EQ(cache->addMacro(macro("b"), &writer), CacheResultDone);
    EXPECT_EQ(cache->removeAllMacros(&writer), CacheResultDone);
    EXPECT_EQ(queued(), (QList<int>{CacheOperationAddMacro, CacheOperationAddMacro, CacheOperationDeleteAllMacros}));
    EXPECT_EQ(writer.operation(2).value("uuids").toStringList(), (QStringList{"a", "b"}));
    EXPECT_FALSE(cache->getMacros());
    EXPECT_FALSE(cache->getMacrosInDictionary());

    ASSERT_EQ(cache->addMacro(macro("c"), &writer), CacheResultDone);
    EXPECT_EQ(cache->getMacros()->size(), 1);
}

TEST_F(CacheOperations, MacroUpdatesReplaceTheEntryUnderTheGivenUuid)
{
    ASSERT_EQ(cache->addMacro(macro("m1", "old"), &writer), CacheResultDone);
    // The dictionary's own id does not move the entry.
    EXPECT_EQ(cache->updateMacro(macro("other", "new"), "m1", &writer), CacheResultDone);
    EXPECT_EQ(cache->getMacroWithMacroUUID("m1")->value("MacroName"), "new");
    EXPECT_FALSE(cache->getMacroWithMacroUUID("other"));
    EXPECT_EQ(queued(), (QList<int>{CacheOperationAddMacro, CacheOperationUpdateMacro}));
    EXPECT_EQ(writer.operation(1).value("macrouuid"), "m1");
}

TEST_F(CacheOperations, ProfileRemovalsNeedTheDeviceOnly)
{
    ASSERT_EQ(cache->addProfile(profile("p1"), "Dev", &writer), CacheResultDone);
    ASSERT_EQ(cache->addProfile(profile("p2"), "Dev", &writer), CacheResultDone);
    EXPECT_EQ(cache->addProfile(profile("p1"), "Dev", &writer), CacheResultRefused);
    ASSERT_EQ(cache->updateDeviceSettings({{"ActiveProfile", "p1"}}, "Dev"), CacheResultDone);

    // An uncached uuid of a cached device still goes to the store.
    EXPECT_EQ(cache->removeProfileWithUUID("p-unknown", "Dev", &writer), CacheResultDone);
    EXPECT_EQ(cache->getProfilesFromDevice("Dev")->size(), 2);
    EXPECT_EQ(cache->removeAllProfilesFromDevice("Dev", &writer), CacheResultDone);
    EXPECT_FALSE(cache->getProfilesFromDevice("Dev"));
    // The device's settings are not its profiles: they stay.
    EXPECT_EQ(cache->getDeviceSettingsForDevice("Dev"), (M{{"ActiveProfile", "p1"}}));
    // Nothing left: done without a write.
    EXPECT_EQ(cache->removeAllProfilesFromDevice("Dev", &writer), CacheResultDone);
    EXPECT_EQ(cache->getDeviceSettingsForDevice("Dev"), (M{{"ActiveProfile", "p1"}}));

    EXPECT_EQ(queued(), (QList<int>{CacheOperationAddProfile, CacheOperationAddProfile, CacheOperationDeleteProfile,
                                    CacheOperationDeleteAllProfiles}));
    EXPECT_EQ(writer.operation(2).value("profileuuid"), "p-unknown");
    EXPECT_EQ(writer.operation(3).value("uuids").toStringList(), (QStringList{"p1", "p2"}));
    EXPECT_EQ(writer.operation(3).value("device"), "Dev");
}

TEST_F(CacheOperations, LayerListsAddAndReplaceButNeverRemove)
{
    EXPECT_EQ(cache->removeRGBLayerWithUUID("l1", "Dev", "p", &writer), CacheResultRefused);
    ASSERT_EQ(cache->saveRGBLayer(layer("l1"), "Dev", "p", &writer), CacheResultDone);
    EXPECT_EQ(cache->rgbLayersFromDevice("Dev", "p")->size(), 1);
    ASSERT_EQ(cache->saveRGBLayer(layer("l2"), "Dev", "p", &writer), CacheResultDone);
    ASSERT_EQ(cache->saveRGBLayer(layer("l3"), "Dev", "p", &writer), CacheResultDone);

    M replaced = layer("l3");
    replaced.insert("effect", "WAVE");
    const L list{replaced, layer("l4"), M{{"effect", "FIRE"}}};
    ASSERT_EQ(cache->saveRGBLayerList(list, "Dev", "p", &writer), CacheResultDone);
    EXPECT_EQ(cache->getRGBLayersFromProfile("p", "Dev")->keys(), (QStringList{"l1", "l2", "l3", "l4"}));
    EXPECT_EQ(cache->getRGBLayerWithUUID("l3", "Dev", "p")->value("effect"), "WAVE");

    EXPECT_EQ(cache->removeRGBLayerWithUUID("l1", "Dev", "p", &writer), CacheResultDone);
    EXPECT_EQ(cache->removeRGBLayerWithUUID("l1", "Dev", "p", &writer), CacheResultRefused);
    EXPECT_EQ(cache->saveRGBLayer({{"effect", "FIRE"}}, "Dev", "p", &writer), CacheResultRefused);
    EXPECT_EQ(cache->saveRGBLayer(layer("l5"), "Dev", "", &writer), CacheResultRefused);
    EXPECT_EQ(cache->getRGBLayersFromProfile("p", "Dev")->size(), 3);

    EXPECT_EQ(queued(), (QList<int>{CacheOperationSaveRGBLayer, CacheOperationSaveRGBLayer, CacheOperationSaveRGBLayer,
                                    CacheOperationSaveRGBLayerList, CacheOperationDeleteRGBLayer}));
    // The list write carries exactly the list given, the layer without uuid too.
    EXPECT_EQ(writer.operation(3).value("details").toList(), list);
    EXPECT_EQ(writer.operation(4).value("rgblayeruuid"), "l1");
}

TEST_F(CacheOperations, MatsAreMatchedByTheirSqualText)
{
    const M calibration{{"IsCalibrationActive", true},
                        {"Mats", L{mat(10, "one"), mat(20, "two"), mat(30, "three")}}};
    ASSERT_EQ(cache->updateCalibrationSettings(calibration, "Dev", &writer), CacheResultDone);

    const struct
    {
        const char *name;
        std::function<int()> write;
        int result;
        QStringList mats;
    } steps[] = {
        {"same SQUAL as the second, as text", [&] { return cache->addMat(mat("20", "two'"), "Dev", &writer); },
         CacheResultDone, {"one", "two'", "three"}},
        {"no SQUAL appends", [&] { return cache->addMat(mat({}, "plain"), "Dev", &writer); }, CacheResultDone,
         {"one", "two'", "three", "plain"}},
        {"again no SQUAL appends again", [&] { return cache->addMat(mat({}, "plain2"), "Dev", &writer); },
         CacheResultDone, {"one", "two'", "three", "plain", "plain2"}},
        {"new SQUAL appends", [&] { return cache->addMat(mat(40, "four"), "Dev", &writer); }, CacheResultDone,
         {"one", "two'", "three", "plain", "plain2", "four"}},
        {"update by SQUAL", [&] { return cache->updateMat("10", mat(11, "one'"), "Dev", &writer); },
         CacheResultDone, {"one'", "two'", "three", "plain", "plain2", "four"}},
        {"remove by SQUAL", [&] { return cache->removeMat("30", "Dev", &writer); }, CacheResultDone,
         {"one'", "two'", "plain", "plain2", "four"}},
        {"update unknown SQUAL", [&] { return cache->updateMat("99", mat(99, "x"), "Dev", &writer); },
         CacheResultRefused, {"one'", "two'", "plain", "plain2", "four"}},
        {"remove unknown SQUAL", [&] { return cache->removeMat("99", "Dev", &writer); }, CacheResultRefused,
         {"one'", "two'", "plain", "plain2", "four"}},
        {"remove on a device without mats", [&] { return cache->removeMat("10", "Other", &writer); },
         CacheResultRefused, {"one'", "two'", "plain", "plain2", "four"}},
    };
    for (const auto &step : steps) {
        EXPECT_EQ(step.write(), step.result) << step.name;
        EXPECT_EQ(names(cache->getMatsForDevice("Dev")), step.mats) << step.name;
    }
    // One whole-list write per accepted change, with the rest of the list.
    const QList<int> ids = queued();
    ASSERT_EQ(ids, QList<int>(7, CacheOperationUpdateCalibrationList));
    const M last = writer.operation(6).value("details").toMap();
    EXPECT_EQ(last.value("IsCalibrationActive"), true);
    EXPECT_EQ(names(last.value("Mats").toList()), (QStringList{"one'", "two'", "plain", "plain2", "four"}));
    EXPECT_FALSE(cache->getMatsForDevice("Other"));
}

TEST_F(CacheOperations, LocalMatsKeepToTheLocalList)
{
    ASSERT_EQ(cache->addLocalMat(mat(1, "local"), "Dev", &writer), CacheResultDone);
    EXPECT_EQ(names(cache->getLocalMatsForDevice("Dev")), QStringList{"local"});
    EXPECT_FALSE(cache->getMatsForDevice("Dev"));
    EXPECT_EQ(cache->updateLocalMat("1", mat(1, "local'"), "Dev", &writer), CacheResultDone);
    EXPECT_EQ(cache->removeLocalMat("2", "Dev", &writer), CacheResultRefused);
    EXPECT_EQ(cache->getLocalCalibrationSettings("Dev")->value("Mats").toList().size(), 1);
    EXPECT_EQ(queued(), QList<int>(2, CacheOperationUpdateLocalCalibrationList));
}

TEST_F(CacheOperations, DeviceSettingsStayInMemory)
{
    EXPECT_EQ(cache->updateDeviceSettings({}, "Dev"), CacheResultRefused);
    EXPECT_EQ(cache->updateDeviceSettings({{"ActiveProfile", "p"}}, ""), CacheResultRefused);
    EXPECT_EQ(cache->updateDeviceSettings({{"ActiveProfile", "p"}}, "Dev"), CacheResultDone);
    EXPECT_EQ(cache->getDeviceSettingsForDevice("Dev"), (M{{"ActiveProfile", "p"}}));
    EXPECT_TRUE(queued().isEmpty());
}

// Holds the cache's worker inside a completion until released.
class WorkerGate : public QvCoreDataCacheProtocol
{
public:
    explicit WorkerGate(QvCoreDataCache &cache) { cache.addOperation({{"operationid", 0}}, this); }
    // Lets the worker go and waits until it has left the gate.
    ~WorkerGate() override
    {
        open();
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _left; });
    }
    void coreDataChanged(const QVariantMap &) override
    {
        std::unique_lock lock(_mutex);
        _entered = true;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _open; });
        _left = true;
        _changed.notify_all();
    }
    // Returns once the worker is held.
    void waitHeld()
    {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _entered; });
    }
    void open()
    {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _entered = false;
    bool _open = false;
    bool _left = false;
};

// Against the store.

class StoreCacheOperations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(QvStoreTestRoot::storage(), nullptr);
        cache = QvCoreDataCache::create();
        ASSERT_TRUE(cache->hasStore());
    }
    QvCompletionRecorder writer; // outlives the cache's queue
    std::unique_ptr<QvCoreDataCache> cache;
};

TEST_F(StoreCacheOperations, AWriteAcceptedBehindAQueuedRefreshStaysCached)
{
    QvStoreTestRoot::addDevice(*cache, "Race Mouse");
    ASSERT_EQ(cache->addProfile(profile("p-race"), "Race Mouse"), CacheResultDone);
    cache->waitforOperation();
    const struct
    {
        const char *name;
        std::function<void()> refresh;
        std::function<int()> write;
        std::function<bool()> cached;
    } cases[] = {
        {"inter-device function", [&] { cache->refreshInterDeviceFunctionsAndWait(false); },
         [&] { return cache->addInterDeviceFunction({{"Interdevice ID", "f-race"}, {"Interdevice Name", "Race"}}); },
         [&] { return cache->getInterDeviceFunctionWithUUID("f-race").has_value(); }},
        {"lighting layer", [&] { cache->refreshRGBLayersForDevice("Race Mouse", "p-race", false); },
         [&] { return cache->saveRGBLayer({{"uuid", "l-race"}, {"effect", "STATIC"}}, "Race Mouse", "p-race"); },
         [&] { return cache->getRGBLayerWithUUID("l-race", "Race Mouse", "p-race").has_value(); }},
        {"calibration list", [&] { cache->refreshCalibrationListForDevice("Race Mouse", false); },
         [&] { return cache->updateCalibrationSettings({{"IsCalibrationActive", true}}, "Race Mouse"); },
         [&] { return cache->getCalibrationSettings("Race Mouse").has_value(); }},
        {"macro", [&] { cache->refreshMacrosAndWait(false); },
         [&] { return cache->addMacro(macro("m-race")); },
         [&] { return cache->getMacroWithMacroUUID("m-race").has_value(); }},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        {
            WorkerGate gate(*cache);
            gate.waitHeld();
            row.refresh();
            ASSERT_EQ(row.write(), CacheResultDone);
        }
        cache->waitforOperation();
        EXPECT_TRUE(row.cached());
    }
}

TEST_F(StoreCacheOperations, AnOlderWriteNeverTakesBackANewerOne)
{
    ASSERT_EQ(cache->addMacro(macro("m-newer", "v0")), CacheResultDone);
    cache->waitforOperation();
    std::optional<QVariantMap> between;
    {
        WorkerGate first(*cache);
        first.waitHeld();
        ASSERT_EQ(cache->updateMacro(macro("m-newer", "v1"), "m-newer"), CacheResultDone);
        WorkerGate second(*cache);
        ASSERT_EQ(cache->updateMacro(macro("m-newer", "v2"), "m-newer"), CacheResultDone);
        first.open();
        // The v1 write has run and settled; v2 is still queued.
        second.waitHeld();
        between = cache->getMacroWithMacroUUID("m-newer");
    }
    cache->waitforOperation();
    ASSERT_TRUE(between);
    EXPECT_EQ(between->value("MacroName"), "v2");
    EXPECT_EQ(cache->getMacroWithMacroUUID("m-newer")->value("MacroName"), "v2");
    EXPECT_EQ(QvStoreTestRoot::user()->macroWithUUID("m-newer")->value("MacroName"), "v2");
}

TEST_F(StoreCacheOperations, ADeviceRefreshReplacesMergedSettingsWithTheStoredOnes)
{
    QvStoreTestRoot::addDevice(*cache, "Settings Mouse");
    ASSERT_EQ(cache->addProfile(profile("p-settings"), "Settings Mouse"), CacheResultDone);
    cache->refreshProfilesForDevice("Settings Mouse", true);
    const M stored = cache->getDeviceSettingsForDevice("Settings Mouse").value_or(M());
    ASSERT_EQ(stored.value("ProductString"), "Settings Mouse");

    M changed = stored;
    changed.insert("Extra", 5);
    ASSERT_EQ(cache->updateDeviceSettings(changed, "Settings Mouse"), CacheResultDone);
    EXPECT_EQ(cache->getDeviceSettingsForDevice("Settings Mouse"), changed);
    cache->refreshProfilesForDevice("Settings Mouse", true);
    EXPECT_EQ(cache->getDeviceSettingsForDevice("Settings Mouse"), stored);
}

TEST_F(StoreCacheOperations, InterDeviceFunctionsReachTheStore)
{
    const M function{{"Interdevice ID", "f-store"}, {"Interdevice Name", "Mute"}};
    ASSERT_EQ(cache->addInterDeviceFunction(function, &writer), CacheResultDone);
    M updated = function;
    updated.insert("Interdevice Name", "Unmute");
    ASSERT_EQ(cache->updateInterDeviceFunction(updated, "f-store", &writer), CacheResultDone);
    cache->waitforOperation();
    for (const QVariant &completion : writer.all())
        EXPECT_EQ(completion.toMap().value("result").toInt(), StoreClientResultDone);
    auto again = QvCoreDataCache::create();
    EXPECT_EQ(again->getInterDeviceFunctionWithUUID("f-store").value_or(M()).value("Interdevice Name"), "Unmute");

    ASSERT_EQ(cache->removeInterDeviceFunctionWithUUID("f-store", &writer), CacheResultDone);
    cache->waitforOperation();
    EXPECT_FALSE(QvStoreTestRoot::user()->interDeviceFunctionWithUUID("f-store"));
}

TEST_F(StoreCacheOperations, AMatWriteStoresTheWholeCalibrationList)
{
    QvStoreTestRoot::addDevice(*cache, "Mat Mouse");
    ASSERT_EQ(cache->updateCalibrationSettings({{"IsCalibrationActive", true}, {"ActiveSliderValue", 3},
                                                {"Mats", L{mat(41, "Desk")}}},
                                               "Mat Mouse", &writer),
              CacheResultDone);
    ASSERT_EQ(cache->addMat(mat(42, "Cloth"), "Mat Mouse", &writer), CacheResultDone);
    cache->waitforOperation();
    ASSERT_EQ(writer.all().size(), 2);
    EXPECT_EQ(writer.all().at(1).toMap().value("result").toInt(), StoreClientResultDone);

    cache->refreshCalibrationListForDevice("Mat Mouse", true);
    const M stored = cache->getCalibrationSettings("Mat Mouse").value_or(M());
    EXPECT_EQ(stored.value("ActiveSliderValue").toInt(), 3);
    EXPECT_EQ(names(stored.value("Mats").toList()), (QStringList{"Desk", "Cloth"}));
}

TEST_F(StoreCacheOperations, ALocalCalibrationNeedsADeviceTheLocalUserHas)
{
    QvStoreTestRoot::addDevice(*cache, "Local Cal Mouse");
    const M calibration{{"IsCalibrationActive", true}, {"Mats", L{mat(7, "Pad")}}};
    ASSERT_EQ(cache->updateLocalCalibrationSettings(calibration, "Local Cal Mouse", &writer), CacheResultDone);
    // Accepted in memory, refused by the worker: no device is made for it.
    ASSERT_EQ(cache->updateLocalCalibrationSettings(calibration, "Unknown Mouse", &writer), CacheResultDone);
    cache->waitforOperation();

    ASSERT_EQ(writer.all().size(), 2);
    EXPECT_EQ(writer.all().at(0).toMap().value("result").toInt(), StoreClientResultDone);
    EXPECT_NE(writer.all().at(1).toMap().value("result").toInt(), StoreClientResultDone);
    EXPECT_FALSE(QvStoreTestRoot::localUser()->deviceWithName("Unknown Mouse"));
    EXPECT_FALSE(cache->getLocalCalibrationSettings("Unknown Mouse"));
    ASSERT_TRUE(QvStoreTestRoot::localUser()->calibrationListForDevice("Local Cal Mouse"));
    EXPECT_EQ(names(cache->getLocalMatsForDevice("Local Cal Mouse")), QStringList{"Pad"});
}

} // namespace QvCoreDataCacheOperationsTests
} // namespace qv::test
