// The per-device storage facade over a cache: creation and registration,
// merged updates, the device-settings write-backs, device-scoped refusals,
// each write completing once to its writer, and the translation of the
// cache's callbacks for a stand-in device manager.
#include "engine/storage/QvCoreDataDevice.h"
#include "engine/storage/QvStoreClientResultCode.h"
#include "engine/storage/tests/QvStoreTestRoot.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace qv::test {
namespace QvCoreDataDeviceTests {

using M = QVariantMap;
using L = QVariantList;

const M kDefaultProfile{{"ProfileID", "default"}, {"Buttons", M{{"01", M{{"command", 1}}}}}};

M macro(const QString &uuid, const QString &name = "m")
{
    return {{"macroID", uuid}, {"MacroName", name}, {"sequence", L{M{{"page", 7}, {"argument", 4}, {"command", 1}}}}};
}

M profile(const QString &uuid, const M &extra = {})
{
    M p{{"ProfileID", uuid}, {"ProfileName", uuid}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

bool registered(const QvCoreDataCache &cache, const QString &group, const QvCoreDataDevice *facade)
{
    const auto list = cache.delegates(group);
    return std::find(list.begin(), list.end(), facade) != list.end();
}

qsizetype countStarting(const QStringList &calls, const QString &prefix)
{
    return std::count_if(calls.begin(), calls.end(), [&](const QString &c) { return c.startsWith(prefix); });
}

TEST(StorageFacade, WithoutACacheThereIsNoFacade)
{
    EXPECT_FALSE(QvCoreDataDevice::initWithDevice(nullptr, "Mouse", 1, 2, "Mouse", kDefaultProfile));
}

TEST(StorageFacade, TheDeviceLessFacadeRefusesDeviceOperations)
{
    ASSERT_NE(QvStoreTestRoot::storage(), nullptr);
    auto cache = QvStoreTestRoot::storelessCache();
    ASSERT_EQ(cache->addProfile(profile("p"), "Dev"), CacheResultDone);
    auto facade = QvCoreDataDevice::initWithDevice(cache.get(), "", 1, 2, "Mouse", kDefaultProfile);
    ASSERT_TRUE(facade);
    EXPECT_FALSE(facade->deviceName());
    EXPECT_TRUE(facade->getDefaultProfile().isEmpty());
    QvRecordingStorageOwner owner;
    facade->setDelegate(&owner);
    EXPECT_TRUE(registered(*cache, QvCoreDataCache::kMacrosGroup, facade.get()));

    const M m{{"SQUAL", 1}};
    const std::function<int()> writes[] = {
        [&] { return facade->addProfile(profile("q")); },
        [&] { return facade->updateProfileWithUUID("p", {{"ProfileName", "x"}}); },
        [&] { return facade->deleteProfileWithUUID("p"); },
        [&] { return facade->deleteAllProfiles(); },
        [&] { return facade->saveRGBLayer({{"uuid", "l"}}, "p"); },
        [&] { return facade->saveRGBLayerList({M{{"uuid", "l"}}}, "p"); },
        [&] { return facade->deleteRGBLayerWithUUID("l", "p"); },
        [&] { return facade->updateCalibrationSettings(m); },
        [&] { return facade->updateLocalCalibrationSettings(m); },
        [&] { return facade->addMat(m); },
        [&] { return facade->updateMat("1", m); },
        [&] { return facade->deleteMat("1"); },
        [&] { return facade->addLocalMat(m); },
        [&] { return facade->updateLocalMat("1", m); },
        [&] { return facade->deleteLocalMat("1"); },
        [&] { return facade->updateDeviceSettings({{"ActiveProfile", "p"}}); },
    };
    for (std::size_t i = 0; i < std::size(writes); ++i)
        EXPECT_EQ(writes[i](), CacheResultFacadeRefused) << "write " << i;
    EXPECT_FALSE(facade->getProfiles());
    EXPECT_FALSE(facade->getProfilesInDictionary());
    EXPECT_FALSE(facade->getProfileWithUUID("p"));
    EXPECT_FALSE(facade->rgbLayersFromProfile("p"));
    EXPECT_FALSE(facade->getCalibrationSettings());
    EXPECT_FALSE(facade->getMats());
    EXPECT_FALSE(facade->getDeviceSettings());
    // Macros are for any facade.
    EXPECT_EQ(facade->addMacro(macro("m")), CacheResultDone);
    cache->waitforOperation();
    EXPECT_EQ(cache->getProfilesFromDevice("Dev")->size(), 1);
    EXPECT_EQ(owner.calls(), QStringList{"status 1 255"}); // no store
}

TEST(StorageFacade, MergedUpdatesKeepTheCachedEntries)
{
    ASSERT_NE(QvStoreTestRoot::storage(), nullptr);
    auto cache = QvStoreTestRoot::storelessCache();
    M lit = kDefaultProfile;
    lit.insert("Lighting", M{{"Mode", 1}});
    auto plain = QvCoreDataDevice::initWithDevice(cache.get(), "Plain", 1, 2, "Mouse", kDefaultProfile);
    auto lighted = QvCoreDataDevice::initWithDevice(cache.get(), "Lit", 1, 2, "Keyboard", lit);
    EXPECT_FALSE(plain->hasNewLighting());
    EXPECT_TRUE(lighted->hasNewLighting());
    const M stored = profile("p", {{"Lighting", M{{"Mode", 2}}}, {"Buttons", M{{"01", M{{"command", 16}}}}}});
    ASSERT_EQ(plain->addProfile(stored), CacheResultDone);
    ASSERT_EQ(lighted->addProfile(stored), CacheResultDone);

    for (QvCoreDataDevice *facade : {plain.get(), lighted.get()}) {
        SCOPED_TRACE(facade->deviceName()->toStdString());
        ASSERT_EQ(facade->updateProfileWithUUID("p", {{"ProfileName", "Renamed"}}), CacheResultDone);
        const M now = facade->getProfileWithUUID("p").value_or(M());
        EXPECT_EQ(now.value("ProfileName"), "Renamed");
        EXPECT_EQ(now.value("Buttons"), stored.value("Buttons"));
        EXPECT_EQ(now.contains("Lighting"), facade->hasNewLighting());
        EXPECT_EQ(facade->updateProfileWithUUID("missing", {{"ProfileName", "x"}}), CacheResultFacadeRefused);
        EXPECT_EQ(facade->updateProfileWithUUID("p", {}), CacheResultFacadeRefused);
    }

    ASSERT_EQ(plain->addMacro(macro("m", "old")), CacheResultDone);
    ASSERT_EQ(plain->updateMacroWithUUID("m", {{"MacroName", "new"}}), CacheResultDone);
    EXPECT_EQ(plain->getMacroWithUUID("m")->value("sequence").toList().size(), 1);
    EXPECT_EQ(plain->getMacroWithUUID("m")->value("MacroName"), "new");
    EXPECT_EQ(plain->updateMacroWithUUID("none", {{"MacroName", "x"}}), CacheResultFacadeRefused);
    ASSERT_EQ(plain->addInterDeviceFunction({{"Interdevice ID", "f"}, {"command", 1}, {"device", "D"}}), CacheResultDone);
    ASSERT_EQ(plain->updateInterDeviceFunctionWithUUID("f", {{"command", 2}}), CacheResultDone);
    EXPECT_EQ(plain->getInterDeviceFunctionWithUUID("f"), (M{{"Interdevice ID", "f"}, {"command", 2}, {"device", "D"}}));
    EXPECT_EQ(plain->updateInterDeviceFunctionWithUUID("none", {{"command", 2}}), CacheResultFacadeRefused);
}

// The profile write-backs of a device-settings update, on cached profiles
// "1" and "2".
TEST(StorageFacade, DeviceSettingsUpdatesRewriteTheAffectedProfiles)
{
    ASSERT_NE(QvStoreTestRoot::storage(), nullptr);
    const QVariant none;
    const struct
    {
        const char *name;
        std::optional<M> cached;
        M update;
        QVariant active1, active2, osd1, osd2;
        int writes;
    } cases[] = {
        {"switch", M{{"ActiveProfile", "1"}}, {{"ActiveProfile", "2"}}, false, true, none, none, 2},
        {"same active", M{{"ActiveProfile", "1"}}, {{"ActiveProfile", "1"}}, none, none, none, none, 0},
        {"nothing cached", std::nullopt, {{"ActiveProfile", "2"}}, none, true, none, none, 1},
        {"new one not cached", M{{"ActiveProfile", "1"}}, {{"ActiveProfile", "8"}}, false, none, none, none, 1},
        {"neither cached", M{{"ActiveProfile", "7"}}, {{"ActiveProfile", "8"}}, none, none, none, none, 0},
        {"osd changed", M{{"ActiveProfile", "1"}, {"ProfileOSDOn", false}}, {{"ProfileOSDOn", true}}, none, none,
         true, true, 2},
        {"osd same", M{{"ProfileOSDOn", true}}, {{"ProfileOSDOn", true}}, none, none, none, none, 0},
        {"osd with nothing cached", std::nullopt, {{"ProfileOSDOn", false}}, none, none, false, false, 2},
        {"switch and osd", M{{"ActiveProfile", "1"}}, {{"ActiveProfile", "2"}, {"ProfileOSDOn", true}}, false, true,
         true, true, 4},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        auto cache = QvStoreTestRoot::storelessCache();
        auto facade = QvCoreDataDevice::initWithDevice(cache.get(), "Dev", 1, 2, "Mouse", kDefaultProfile);
        QvRecordingStorageOwner owner;
        facade->setDelegate(&owner);
        ASSERT_EQ(cache->addProfile(profile("1"), "Dev"), CacheResultDone);
        ASSERT_EQ(cache->addProfile(profile("2"), "Dev"), CacheResultDone);
        if (row.cached) {
            ASSERT_EQ(cache->updateDeviceSettings(*row.cached, "Dev"), CacheResultDone);
        }

        EXPECT_EQ(facade->updateDeviceSettings(row.update), CacheResultDone);
        cache->waitforOperation();
        EXPECT_EQ(countStarting(owner.calls(), "status 6 "), row.writes);
        const M p1 = *facade->getProfileWithUUID("1");
        const M p2 = *facade->getProfileWithUUID("2");
        EXPECT_EQ(p1.value("Active"), row.active1);
        EXPECT_EQ(p2.value("Active"), row.active2);
        EXPECT_EQ(p1.value("ProfileOSDOn"), row.osd1);
        EXPECT_EQ(p2.value("ProfileOSDOn"), row.osd2);
        M merged = row.cached.value_or(M());
        for (auto it = row.update.begin(); it != row.update.end(); ++it)
            merged.insert(it.key(), it.value());
        EXPECT_EQ(facade->getDeviceSettings(), merged);
    }
}

TEST(StorageFacade, CacheCallbacksBecomeDeviceCallbacks)
{
    ASSERT_NE(QvStoreTestRoot::storage(), nullptr);
    auto cache = QvStoreTestRoot::storelessCache();
    auto device = QvCoreDataDevice::initWithDevice(cache.get(), "Dev", 1, 2, "Mouse", kDefaultProfile);
    auto macros = QvCoreDataDevice::initWithDevice(cache.get(), "", 0, 0, "", {});
    QvRecordingStorageOwner deviceOwner, macroOwner;
    device->setDelegate(&deviceOwner);
    macros->setDelegate(&macroOwner);

    const struct
    {
        const char *name;
        std::function<void(QvCoreDataDevice &)> call;
        QStringList onDevice;
        QStringList onMacros;
    } cases[] = {
        {"completion", [](QvCoreDataDevice &f) { f.coreDataChanged({{"result", 0}, {"operation", M{{"operationid", 5}}}}); },
         {"status 5 0"}, {"status 5 0"}},
        {"failed completion without operation", [](QvCoreDataDevice &f) { f.coreDataChanged({{"result", 1}}); },
         {"status 0 255"}, {"status 0 255"}},
        {"completion without result", [](QvCoreDataDevice &f) { f.coreDataChanged({{"operation", M{}}}); }, {}, {}},
        {"batch", [](QvCoreDataDevice &f) { f.batchUpdateStarted(true); f.batchUpdateStarted(false); },
         {"downloading on 'Dev'", "downloading off 'Dev'"}, {"downloading on ''", "downloading off ''"}},
        {"device", [](QvCoreDataDevice &f) {
             f.deviceChange("Dev", CoreDataChangeDeviceRemoved);
             f.deviceChange("Dev", CoreDataChangeDeviceUpdated);
         },
         {"device removed"}, {"device removed"}},
        {"macros", [](QvCoreDataDevice &f) {
             for (int code : {3, 5, 4, 6})
                 f.macroChangeUUID("m", code);
         },
         {"macro m 0", "macro m 1", "macro m 2"}, {"macro m 0", "macro m 1", "macro m 2"}},
        {"inter-device", [](QvCoreDataDevice &f) {
             for (int code : {14, 16, 15, 3})
                 f.interDeviceChangeUUID("f", code);
         },
         {"interdevice f 8", "interdevice f 9", "interdevice f 10"},
         {"interdevice f 8", "interdevice f 9", "interdevice f 10"}},
        {"profiles, tier list saved says nothing", [](QvCoreDataDevice &f) {
             for (int code : {9, 11, 10, 22})
                 f.profileChageUUID("p", "Other", code);
         },
         {"profile p 3", "profile p 4", "profile p 5"}, {"profile p 3", "profile p 4", "profile p 5"}},
        {"calibration", [](QvCoreDataDevice &f) {
             f.calibrationListChageForDevice("Dev", 17);
             f.calibrationListChageForDevice("Dev", 21);
         },
         {"calibration 11"}, {"calibration 11"}},
        {"three layers of a list, then a removal, device facades only", [](QvCoreDataDevice &f) {
             for (const char *layer : {"a", "b", "c"})
                 f.rgblayerChange(layer, "Dev", "p", CoreDataChangeLayerSettingsSaved);
             f.rgblayerChange("a", "Dev", "p", CoreDataChangeLayerSettingsRemoved);
             f.rgblayerChange("a", "Dev", "p", CoreDataChangeTierListSaved);
         },
         {"layer a p 12", "layer b p 12", "layer c p 12", "layer a p 13"}, {}},
        {"user", [](QvCoreDataDevice &f) {
             for (int code : {7, 8, 6})
                 f.userChange(code);
         },
         {"user 7", "user 6"}, {"user 7", "user 6"}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        deviceOwner.clear();
        macroOwner.clear();
        row.call(*device);
        row.call(*macros);
        EXPECT_EQ(deviceOwner.calls(), row.onDevice);
        EXPECT_EQ(macroOwner.calls(), row.onMacros);
    }

    // Without a delegate nothing is called.
    auto silent = QvCoreDataDevice::initWithDevice(cache.get(), "Dev", 1, 2, "", {});
    silent->coreDataChanged({{"result", 0}});
    silent->userChange(8);
}

// Against the store.

class StoreFacade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(QvStoreTestRoot::storage(), nullptr);
        cache = QvCoreDataCache::create();
        ASSERT_TRUE(cache->hasStore());
    }
    std::unique_ptr<QvCoreDataDevice> facade(const QString &name, QvRecordingStorageOwner &owner,
                                             const QString &type = "Mouse", const M &defaults = kDefaultProfile)
    {
        auto made = QvCoreDataDevice::initWithDevice(cache.get(), name, 0x1b, 0x2f00, type, defaults);
        made->setDelegate(&owner);
        return made;
    }
    std::unique_ptr<QvCoreDataCache> cache;
};

TEST_F(StoreFacade, ANamedFacadeRegistersItsDeviceWithBothUsers)
{
    QvRecordingStorageOwner owner;
    auto named = facade("Facade Mouse", owner);
    auto untyped = facade("Untyped Mouse", owner, "");
    cache->waitforOperation();
    const auto stored = QvStoreTestRoot::user()->deviceWithName("Facade Mouse");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value("PID").toInt(), 0x1b);
    EXPECT_EQ(stored->value("DeviceType"), "Mouse");
    EXPECT_TRUE(QvStoreTestRoot::localUser()->deviceWithName("Facade Mouse"));
    EXPECT_FALSE(QvStoreTestRoot::user()->deviceWithName("Untyped Mouse"));
    EXPECT_EQ(named->getDefaultProfile(), kDefaultProfile);
    EXPECT_TRUE(untyped->getDefaultProfile().isEmpty());
    EXPECT_TRUE(registered(*cache, "Facade Mouse", named.get()));
    // Device records are not writes of the facade: nothing completes.
    EXPECT_TRUE(owner.calls().isEmpty());
}

TEST_F(StoreFacade, WithThreeFacadesAWriteReachesTheStoreOnce)
{
    QvRecordingStorageOwner owners[3];
    std::unique_ptr<QvCoreDataDevice> macroFacades[3];
    std::unique_ptr<QvCoreDataDevice> deviceFacades[3];
    for (int i = 0; i < 3; ++i) {
        macroFacades[i] = facade("", owners[i], "", {});
        deviceFacades[i] = facade("Shared Mouse", owners[i]);
    }
    cache->waitforOperation();
    ASSERT_EQ(macroFacades[0]->addMacro(macro("m-once", "Once")), CacheResultDone);
    ASSERT_EQ(macroFacades[1]->updateMacroWithUUID("m-once", {{"MacroName", "Twice"}}), CacheResultDone);
    ASSERT_EQ(deviceFacades[2]->addProfile(profile("p-once")), CacheResultDone);
    cache->waitforOperation();

    EXPECT_EQ(owners[0].calls(), QStringList{"status 1 0"});
    EXPECT_EQ(owners[1].calls(), QStringList{"status 2 0"});
    EXPECT_EQ(owners[2].calls(), QStringList{"status 5 0"});
    EXPECT_EQ(QvStoreTestRoot::user()->macroWithUUID("m-once")->value("MacroName"), "Twice");
    EXPECT_EQ(QvStoreTestRoot::user()->profilesForDevice("Shared Mouse").value_or(L()).size(), 1);
}

TEST_F(StoreFacade, ActiveAndOsdWriteBacksReachTheStore)
{
    QvRecordingStorageOwner owner;
    auto device = facade("Active Mouse", owner);
    ASSERT_EQ(device->addProfile(profile("act-1", {{"Active", true}, {"ProfileOSDOn", false}})), CacheResultDone);
    ASSERT_EQ(device->addProfile(profile("act-2", {{"Active", false}, {"ProfileOSDOn", false}})), CacheResultDone);
    cache->waitforOperation();
    cache->refreshProfilesForDevice("Active Mouse", true);
    ASSERT_EQ(device->getDeviceSettings().value_or(M()).value("ActiveProfile"), "act-1");

    owner.clear();
    ASSERT_EQ(device->updateDeviceSettings({{"ActiveProfile", "act-2"}, {"ProfileOSDOn", true}}), CacheResultDone);
    cache->waitforOperation();
    EXPECT_EQ(owner.calls(), QStringList(4, "status 6 0"));
    const auto user = QvStoreTestRoot::user();
    EXPECT_EQ(user->profileWithUUID("act-1", "Active Mouse")->value("Active"), false);
    EXPECT_EQ(user->profileWithUUID("act-2", "Active Mouse")->value("Active"), true);
    EXPECT_EQ(user->profileWithUUID("act-1", "Active Mouse")->value("OSD"), true);
    EXPECT_EQ(user->profileWithUUID("act-2", "Active Mouse")->value("OSD"), true);
}

TEST_F(StoreFacade, TheActiveProfileSurvivesReplacingAllProfiles)
{
    QvRecordingStorageOwner owner;
    auto device = facade("Replace Mouse", owner);
    ASSERT_EQ(device->addProfile(profile("rep-1", {{"Active", false}})), CacheResultDone);
    ASSERT_EQ(device->addProfile(profile("rep-2", {{"Active", true}})), CacheResultDone);
    cache->waitforOperation();
    cache->refreshProfilesForDevice("Replace Mouse", true);
    ASSERT_EQ(device->getDeviceSettings().value_or(M()).value("ActiveProfile"), "rep-2");

    // What replacing every profile of a device does: remove all, add each.
    ASSERT_EQ(device->deleteAllProfiles(), CacheResultDone);
    ASSERT_EQ(device->addProfile(profile("rep-1", {{"Active", false}, {"ProfileName", "One"}})), CacheResultDone);
    ASSERT_EQ(device->addProfile(profile("rep-2", {{"Active", true}, {"ProfileName", "Two"}})), CacheResultDone);
    EXPECT_EQ(device->getDeviceSettings().value_or(M()).value("ActiveProfile"), "rep-2");
    cache->waitforOperation();
    EXPECT_EQ(device->getDeviceSettings().value_or(M()).value("ActiveProfile"), "rep-2");
    EXPECT_EQ(device->getProfiles().value_or(L()).size(), 2);
    cache->refreshProfilesForDevice("Replace Mouse", true);
    EXPECT_EQ(device->getDeviceSettings().value_or(M()).value("ActiveProfile"), "rep-2");
    EXPECT_EQ(QvStoreTestRoot::user()->profileWithUUID("rep-2", "Replace Mouse").value_or(M()).value("ProfileName"),
              "Two");
}

TEST_F(StoreFacade, AMacroWithANumberIdIsStoredAndReadBackWithIt)
{
    QvRecordingStorageOwner owner;
    auto macros = facade("", owner);
    M numbered = macro("x");
    numbered.insert("macroID", qint64(7));
    ASSERT_EQ(macros->addMacro(numbered), CacheResultDone);
    cache->waitforOperation();
    EXPECT_EQ(owner.calls(), QStringList{"status 1 0"});
    EXPECT_TRUE(QvStoreTestRoot::user()->macroWithUUID("7"));

    // What the engine reads after a restart.
    auto restarted = QvCoreDataCache::create();
    const auto read = restarted->getMacroWithMacroUUID("7");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value("macroID"), QVariant(qint64(7)));
    EXPECT_EQ(read->value("macroID").typeId(), QMetaType::LongLong);
    EXPECT_EQ(read->value("sequence"), numbered.value("sequence"));
    ASSERT_EQ(macros->deleteMacroWithUUID("7"), CacheResultDone);
    cache->waitforOperation();
}

TEST_F(StoreFacade, ADeviceNewToTheStoreHasSettingsOnceItIsAdded)
{
    QvRecordingStorageOwner owner;
    auto device = facade("New Mouse", owner); // after the cache's start-up refresh
    cache->waitforOperation();
    const M settings = device->getDeviceSettings().value_or(M());
    EXPECT_EQ(settings.value("ProductString"), "New Mouse");
    EXPECT_EQ(settings.value("PID").toInt(), 0x1b);

    // So replacing all its profiles at once answers with them.
    ASSERT_EQ(device->deleteAllProfiles(), CacheResultDone);
    ASSERT_EQ(device->addProfile(profile("6F9619FF-8B86-D011-B42D-00C04FC964FF")), CacheResultDone);
    EXPECT_TRUE(device->getDeviceSettings());
    EXPECT_EQ(device->getProfiles().value_or(L()).size(), 1);
    cache->waitforOperation();
    EXPECT_TRUE(QvStoreTestRoot::user()->profileWithUUID("6F9619FF-8B86-D011-B42D-00C04FC964FF", "New Mouse"));
}

TEST_F(StoreFacade, AMergedProfileUpdateReachesTheStoreWhole)
{
    QvRecordingStorageOwner owner;
    auto device = facade("Merge Mouse", owner);
    ASSERT_EQ(device->addProfile(profile("merge-1", {{"Active", true}, {"ProfileOSDOn", true}})), CacheResultDone);
    ASSERT_EQ(device->updateProfileWithUUID("merge-1", {{"ProfileName", "Renamed"}}), CacheResultDone);
    cache->waitforOperation();
    EXPECT_EQ(owner.calls(), (QStringList{"status 5 0", "status 6 0"}));
    const M stored = QvStoreTestRoot::user()->profileWithUUID("merge-1", "Merge Mouse").value_or(M());
    EXPECT_EQ(stored.value("ProfileName"), "Renamed");
    EXPECT_EQ(stored.value("Active"), true);
    EXPECT_EQ(stored.value("OSD"), true);
}

TEST_F(StoreFacade, MatsAndCompletionsThroughTheFacade)
{
    QvRecordingStorageOwner owner;
    auto device = facade("Facade Mat Mouse", owner);
    cache->waitforOperation();
    ASSERT_EQ(device->updateCalibrationSettings({{"IsCalibrationActive", true}, {"Mats", L{M{{"SQUAL", 5}, {"MatName", "A"}}}}}),
              CacheResultDone);
    ASSERT_EQ(device->addMat({{"SQUAL", 6}, {"MatName", "B"}}), CacheResultDone);
    ASSERT_EQ(device->updateMat("5", {{"SQUAL", 5}, {"MatName", "A2"}}), CacheResultDone);
    EXPECT_EQ(device->deleteMat("9"), CacheResultRefused);
    EXPECT_EQ(device->updateMat("5", {}), CacheResultFacadeRefused);
    cache->waitforOperation();
    EXPECT_EQ(owner.calls(), QStringList(3, "status 22 0"));

    cache->refreshCalibrationListForDevice("Facade Mat Mouse", true);
    QStringList stored;
    for (const QVariant &m : device->getMats().value_or(L()))
        stored.append(m.toMap().value("MatName").toString());
    EXPECT_EQ(stored, (QStringList{"A2", "B"}));
}

TEST(SharedStorageFacade, TheFirstFacadeComesUpWithTheStoredData)
{
    ASSERT_NE(QvStoreTestRoot::storage(), nullptr);
    ASSERT_EQ(QvStoreTestRoot::user()->addMacro(M{{"UUID", "m-first"}, {"MacroName", "Stored"}, {"Sequence", 1}}), 0);
    // The process's cache is made and filled by this call.
    auto first = QvCoreDataDevice::initWithDevice("", 0, 0, "", {});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getMacroWithUUID("m-first").value_or(M()).value("MacroName"), "Stored");
    auto second = QvCoreDataDevice::initWithDevice("", 0, 0, "", {});
    EXPECT_TRUE(second->getMacroWithUUID("m-first"));
}

} // namespace QvCoreDataDeviceTests
} // namespace qv::test
