// The store client and the storage cache over the QvCoreStorage bundle in a
// temporary root: filling at first use, the write queue, failed writes, and
// the client's user checks and order numbers.
#include "engine/storage/QvCoreDataCache.h"
#include "engine/storage/QvStoreClientResultCode.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"
#include "plugins/core-storage/tests/BundleTestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace qv::test {
namespace QvCoreDataCacheTests {

using M = QVariantMap;
using L = QVariantList;

M macro(const QString &uuid, const QString &name)
{
    return {{"macroID", uuid},
            {"MacroName", name},
            {"sequence", L{M{{"page", 7}, {"argument", 4}, {"command", 1}}, M{{"page", 7}, {"argument", 4}, {"command", 0}}}}};
}

M profile(const QString &uuid, const QString &name)
{
    return {{"ProfileID", uuid}, {"ProfileName", name}};
}

// Collects completions on the worker.
class Completions : public QvCoreDataCacheProtocol
{
public:
    void coreDataChanged(const QVariantMap &completion) override
    {
        std::lock_guard lock(mutex);
        received.append(completion);
    }
    L all()
    {
        std::lock_guard lock(mutex);
        return received;
    }

private:
    std::mutex mutex;
    L received;
};

class StoreCache : public ::testing::Test
{
protected:
    // One root for the whole run: a loaded plug-in keeps the store it opened.
    static void SetUpTestSuite()
    {
        root = new QTemporaryDir;
        qputenv("QV_SHARED_SUPPORT_DIR", root->path().toLocal8Bit());
        ASSERT_TRUE(installBundle(root->path()));
        storage = QvCoreStorageLoader::sharedQvCoreDataStorage().get();
        ASSERT_NE(storage, nullptr);
        ASSERT_EQ(storage->createNewUser("alice"), 0);
        ASSERT_EQ(storage->switchToUser("alice"), 0);
    }
    static void TearDownTestSuite()
    {
        delete root;
        root = nullptr;
        qunsetenv("QV_SHARED_SUPPORT_DIR");
    }

    static std::shared_ptr<QvCoreDataUserProtocol> user() { return storage->getActiveUserObject(); }

    // A device of the store for this test.
    static void addDevice(QvCoreDataCache &cache, const QString &name)
    {
        cache.addOperation({{"operationid", CacheOperationAddDevice}, {"device", name}, {"pid", 0x1234},
                            {"vid", 0x2f00}, {"type", "Mouse"}},
                           nullptr);
        cache.waitforOperation();
    }

    static inline QTemporaryDir *root = nullptr;
    static inline QvCoreDataStorageProtocol *storage = nullptr;
};

TEST_F(StoreCache, WithoutTheBundleEveryOperationAnswersNoStoreAndTheMapsStayEmpty)
{
    QTemporaryDir empty;
    qputenv("QV_SHARED_SUPPORT_DIR", empty.path().toLocal8Bit());
    QvCoreDataController controller;
    EXPECT_EQ(controller.loadCoreData(), StoreClientResultNoStore);
    std::optional<L> list;
    std::optional<M> map;
    EXPECT_EQ(controller.getMacros(list), StoreClientResultNoStore);
    EXPECT_EQ(controller.addProfile(profile("p", "P"), "Brakka"), StoreClientResultNoStore);
    EXPECT_EQ(controller.getLocalCalibrationListForDevice("Brakka", map), StoreClientResultNoStore);
    EXPECT_EQ(controller.addLocalDevice("Brakka", 1, 2, "Mouse"), StoreClientResultNoStore);
    EXPECT_FALSE(controller.getDeviceNames());

    auto cache = QvCoreDataCache::create();
    qputenv("QV_SHARED_SUPPORT_DIR", root->path().toLocal8Bit());
    EXPECT_FALSE(cache->hasStore());
    EXPECT_FALSE(cache->getMacrosInDictionary());
    Completions completions;
    EXPECT_EQ(cache->addMacro(macro("m-nostore", "Kept in memory"), &completions), CacheResultDone);
    cache->waitforOperation();
    ASSERT_EQ(completions.all().size(), 1);
    EXPECT_EQ(completions.all().at(0).toMap().value("result").toInt(), StoreClientResultNoStore);
    EXPECT_TRUE(cache->getMacroWithMacroUUID("m-nostore"));
}

TEST_F(StoreCache, ProfilesAndMacrosSurviveARestart)
{
    {
        auto cache = QvCoreDataCache::create();
        ASSERT_TRUE(cache->hasStore());
        addDevice(*cache, "Restart Mouse");
        EXPECT_EQ(cache->addMacro(macro("m-restart-1", "Reload")), CacheResultDone);
        EXPECT_EQ(cache->addMacro(macro("m-restart-2", "Jump")), CacheResultDone);
        EXPECT_EQ(cache->addProfile(profile("p-restart-1", "Work"), "Restart Mouse"), CacheResultDone);
        EXPECT_EQ(cache->addProfile(profile("p-restart-2", "Game"), "Restart Mouse"), CacheResultDone);
        EXPECT_EQ(cache->updateMacro(macro("m-restart-2", "Jump twice"), "m-restart-2"), CacheResultDone);
        // Refused by the cache: already there, or not there.
        EXPECT_EQ(cache->addMacro(macro("m-restart-1", "Again")), CacheResultRefused);
        EXPECT_EQ(cache->removeProfileWithUUID("p-none", "No Such Mouse"), CacheResultRefused);
    } // destruction carries out the queued writes

    auto cache = QvCoreDataCache::create();
    const auto macros = cache->getMacrosInDictionary();
    ASSERT_TRUE(macros);
    EXPECT_EQ(macros->value("m-restart-1").toMap().value("MacroName"), "Reload");
    EXPECT_EQ(macros->value("m-restart-2").toMap().value("MacroName"), "Jump twice");
    EXPECT_EQ(macros->value("m-restart-1").toMap().value("sequence").toList().size(), 2);
    const auto profiles = cache->getProfilesInDictionaryFromDevice("Restart Mouse");
    ASSERT_TRUE(profiles);
    EXPECT_EQ(profiles->keys(), (QStringList{"p-restart-1", "p-restart-2"}));
    EXPECT_EQ(profiles->value("p-restart-2").toMap().value("ProfileName"), "Game");
    const auto settings = cache->getDeviceSetting("Restart Mouse");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->value("PID").toInt(), 0x1234);
    EXPECT_EQ(settings->value("ProductString"), "Restart Mouse");
}

TEST_F(StoreCache, ProfilesAndMacrosSurviveAProcessRestart)
{
    QTemporaryDir peerRoot;
    ASSERT_TRUE(installBundle(peerRoot.path()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_SHARED_SUPPORT_DIR", peerRoot.path());
    const auto run = [&env](const QString &mode, QByteArray *out) {
        QProcess peer;
        peer.setProcessEnvironment(env);
        peer.start(QStringLiteral(QV_CACHE_PEER), {mode});
        if (!peer.waitForFinished(60000))
            return -1;
        if (out)
            *out = peer.readAllStandardOutput();
        return peer.exitStatus() == QProcess::NormalExit ? peer.exitCode() : -1;
    };
    ASSERT_EQ(run("write", nullptr), 0);
    QByteArray out;
    ASSERT_EQ(run("read", &out), 0);
    EXPECT_EQ(out, "Peer macro\nPeer profile\n");
}

TEST_F(StoreCache, AddingAndRemovingADeviceReachesBothUsers)
{
    auto cache = QvCoreDataCache::create();
    addDevice(*cache, "Both Mouse");
    EXPECT_TRUE(user()->deviceWithName("Both Mouse"));
    EXPECT_TRUE(storage->getLocalUserObject()->deviceWithName("Both Mouse"));
    Completions completions;
    cache->addOperation({{"operationid", CacheOperationRemoveDevice}, {"device", "Both Mouse"}}, &completions);
    cache->waitforOperation();
    EXPECT_FALSE(user()->deviceWithName("Both Mouse"));
    EXPECT_FALSE(storage->getLocalUserObject()->deviceWithName("Both Mouse"));
    ASSERT_EQ(completions.all().size(), 1);
    EXPECT_EQ(completions.all().at(0).toMap().value("result").toInt(), StoreClientResultDone);
}

TEST_F(StoreCache, ARefreshedDefaultAssignmentTakesTheDefaultProfilesEntry)
{
    auto cache = QvCoreDataCache::create();
    addDevice(*cache, "Default Mouse");
    const M defaultButton{{"command", 1}, {"param1", 1}, {"param2", 0}};
    M stored = profile("p-default", "Uses default");
    stored.insert("Buttons", M{{"02", M{{"command", 45}, {"param1", 0}, {"param2", 0}}},
                               {"03", M{{"command", 45}, {"param1", 0}, {"param2", 0}}}});
    ASSERT_EQ(cache->addProfile(stored, "Default Mouse"), CacheResultDone);
    cache->waitforOperation();

    cache->refreshProfilesForDevice("Default Mouse", true);
    EXPECT_EQ(cache->getProfileWithUUID("p-default", "Default Mouse")->value("Buttons").toMap().value("02").toMap()
                  .value("command").toInt(), 45);

    cache->setDefault(M{{"Buttons", M{{"02", defaultButton}}}}, "Default Mouse");
    cache->refreshProfilesForDevice("Default Mouse", true);
    const M buttons = cache->getProfileWithUUID("p-default", "Default Mouse")->value("Buttons").toMap();
    EXPECT_EQ(buttons.value("02").toMap(), defaultButton);
    EXPECT_EQ(buttons.value("03").toMap().value("command").toInt(), 45); // no default entry
}

TEST_F(StoreCache, ReadsHandOutCopies)
{
    auto cache = QvCoreDataCache::create();
    M written = macro("m-copy", "Original");
    ASSERT_EQ(cache->addMacro(written), CacheResultDone);
    written.insert("MacroName", "Changed by the writer");
    auto read = cache->getMacroWithMacroUUID("m-copy");
    ASSERT_TRUE(read);
    read->insert("MacroName", "Changed by a reader");
    EXPECT_EQ(cache->getMacroWithMacroUUID("m-copy")->value("MacroName"), "Original");
    cache->waitforOperation();
    EXPECT_EQ(user()->macroWithUUID("m-copy")->value("MacroName"), "Original");
}

TEST_F(StoreCache, AFailedStoreWriteIsReportedAndMemoryFollowsTheStore)
{
    auto cache = QvCoreDataCache::create();
    addDevice(*cache, "Fail Mouse");
    ASSERT_EQ(cache->addMacro(macro("m-fail", "Doomed")), CacheResultDone);
    cache->waitforOperation();
    // Gone from the store behind the cache's back.
    ASSERT_EQ(user()->removeMacro("m-fail"), 0);

    Completions completions;
    ASSERT_EQ(cache->updateMacro(macro("m-fail", "Never stored"), "m-fail", &completions), CacheResultDone);
    ASSERT_EQ(cache->addProfile(profile("p-ghost", "Ghost"), "No Such Device", &completions), CacheResultDone);
    ASSERT_EQ(cache->addProfile(profile("p-ok", "Fine"), "Fail Mouse", &completions), CacheResultDone);
    cache->waitforOperation();

    const L done = completions.all();
    ASSERT_EQ(done.size(), 3);
    const struct
    {
        int operation;
        int result;
    } expected[] = {{CacheOperationUpdateMacro, StoreClientResultFailed},
                    {CacheOperationAddProfile, StoreClientResultFailed},
                    {CacheOperationAddProfile, StoreClientResultDone}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const M completion = done.at(i).toMap();
        EXPECT_EQ(completion.value("result").toInt(), expected[i].result);
        EXPECT_EQ(completion.value("operation").toMap().value("operationid").toInt(), expected[i].operation);
    }
    EXPECT_FALSE(cache->getMacroWithMacroUUID("m-fail"));
    EXPECT_FALSE(cache->getProfilesInDictionaryFromDevice("No Such Device"));
    EXPECT_TRUE(cache->getProfileWithUUID("p-ok", "Fail Mouse"));
}

TEST_F(StoreCache, MalformedOperationsChangeNothingAndStillComplete)
{
    auto cache = QvCoreDataCache::create();
    const M operations[] = {
        {{"operationid", 0}},
        {{"operationid", 28}},
        {{"details", macro("m-noid", "x")}},
        {{"operationid", CacheOperationAddMacro}},
        {{"operationid", CacheOperationUpdateMacro}, {"details", macro("m-x", "x")}},
        {{"operationid", CacheOperationAddProfile}, {"details", profile("p-x", "x")}},
        {{"operationid", CacheOperationAddDevice}, {"device", "Half Device"}},
    };
    Completions completions;
    for (const M &operation : operations)
        cache->addOperation(operation, &completions);
    cache->waitforOperation();
    ASSERT_EQ(completions.all().size(), qsizetype(std::size(operations)));
    for (const QVariant &completion : completions.all())
        EXPECT_NE(completion.toMap().value("result").toInt(), StoreClientResultDone);
    EXPECT_FALSE(user()->macroWithUUID("m-noid"));
    EXPECT_FALSE(user()->deviceWithName("Half Device"));
}

TEST_F(StoreCache, WritesFromManyThreadsKeepTheCacheEqualToTheStore)
{
    auto cache = QvCoreDataCache::create();
    addDevice(*cache, "Busy Mouse");
    constexpr int kThreads = 6;
    constexpr int kItems = 8;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&cache, t] {
            for (int i = 0; i < kItems; ++i) {
                const QString m = QStringLiteral("m-busy-%1-%2").arg(t).arg(i);
                const QString p = QStringLiteral("p-busy-%1-%2").arg(t).arg(i);
                EXPECT_EQ(cache->addMacro(macro(m, "new")), CacheResultDone);
                EXPECT_EQ(cache->addProfile(profile(p, "new"), "Busy Mouse"), CacheResultDone);
                if (i % 2) {
                    EXPECT_EQ(cache->updateMacro(macro(m, "updated"), m), CacheResultDone);
                }
                if (i % 3 == 0) {
                    EXPECT_EQ(cache->removeMacroWithUUID(m), CacheResultDone);
                    EXPECT_EQ(cache->removeProfileWithUUID(p, "Busy Mouse"), CacheResultDone);
                }
                (void)cache->getProfilesInDictionaryFromDevice("Busy Mouse");
                if (i == kItems / 2)
                    cache->refreshProfilesForDevice("Busy Mouse", false);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    cache->waitforOperation();

    std::set<QString> storedMacros, cachedMacros, storedProfiles, cachedProfiles;
    for (const QVariant &m : user()->macros().value_or(L())) {
        if (m.toMap().value("UUID").toString().startsWith("m-busy"))
            storedMacros.insert(m.toMap().value("UUID").toString() + m.toMap().value("MacroName").toString());
    }
    for (const QVariant &m : cache->getMacrosInDictionary().value_or(M())) {
        if (m.toMap().value("macroID").toString().startsWith("m-busy"))
            cachedMacros.insert(m.toMap().value("macroID").toString() + m.toMap().value("MacroName").toString());
    }
    for (const QVariant &p : user()->profilesForDevice("Busy Mouse").value_or(L()))
        storedProfiles.insert(p.toMap().value("UUID").toString());
    for (const QString &uuid : cache->getProfilesInDictionaryFromDevice("Busy Mouse").value_or(M()).keys())
        cachedProfiles.insert(uuid);
    EXPECT_EQ(cachedMacros, storedMacros);
    EXPECT_EQ(cachedProfiles, storedProfiles);
    // Three of every eight items were removed.
    EXPECT_EQ(int(storedProfiles.size()), kThreads * (kItems - 3));
}

TEST_F(StoreCache, ProfileOrderNumbersAreCountedPerDevice)
{
    auto cache = QvCoreDataCache::create();
    addDevice(*cache, "Seq Mouse A");
    addDevice(*cache, "Seq Mouse B");
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(cache->addProfile(profile(QStringLiteral("p-seq-a%1").arg(i), "A"), "Seq Mouse A"), CacheResultDone);
    cache->waitforOperation();
    // Reading A's profiles sets A's counter to 4; B's starts on its own.
    cache->refreshProfilesForDevice("Seq Mouse A", true);
    ASSERT_EQ(cache->addProfile(profile("p-seq-b1", "B"), "Seq Mouse B"), CacheResultDone);
    ASSERT_EQ(cache->addProfile(profile("p-seq-a5", "A"), "Seq Mouse A"), CacheResultDone);
    cache->waitforOperation();
    EXPECT_EQ(user()->profileWithUUID("p-seq-b1", "Seq Mouse B")->value("Sequence").toInt(), 1);
    EXPECT_EQ(user()->profileWithUUID("p-seq-a5", "Seq Mouse A")->value("Sequence").toInt(), 5);
}

TEST_F(StoreCache, TheLocalUserFollowsTheActiveUserWithItsDevices)
{
    QvCoreDataController controller;
    ASSERT_EQ(controller.loadCoreData(), StoreClientResultDone);
    ASSERT_EQ(controller.addLocalDevice("Local Mouse", 1, 2, "Mouse"), StoreClientResultDone);
    ASSERT_EQ(controller.updateLocalCalibrationListForDevice("Local Mouse", M{{"IsCalibrationActive", true}}),
              StoreClientResultDone);

    ASSERT_EQ(storage->createNewUser("bob"), 0);
    ASSERT_EQ(storage->switchToUser("bob"), 0);
    std::optional<M> list;
    EXPECT_EQ(controller.getLocalCalibrationListForDevice("Local Mouse", list), StoreClientResultDone);
    EXPECT_EQ(controller.currentUserName(), "bob");
    EXPECT_EQ(storage->getLocalUserObject()->username(), "bob");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->value("IsCalibrationActive"), true);

    // No active user: user operations answer 2, local ones 4.
    ASSERT_EQ(storage->switchToUser(""), 0);
    std::optional<L> macros;
    EXPECT_EQ(controller.getMacros(macros), StoreClientResultNoUser);
    EXPECT_EQ(controller.getLocalCalibrationListForDevice("Local Mouse", list), StoreClientResultNoStore);
    ASSERT_EQ(storage->switchToUser("alice"), 0);
}

TEST_F(StoreCache, MacroOrderNumbersFollowTheStoreAndRestartWithAUserSwitch)
{
    QvCoreDataController controller;
    ASSERT_EQ(controller.loadCoreData(), StoreClientResultDone);
    // Stored out of order; reading raises the counter to the highest.
    for (const auto &[uuid, sequence] : {std::pair{"m-order-3", 3}, std::pair{"m-order-7", 7}, std::pair{"m-order-5", 5}})
        ASSERT_EQ(user()->addMacro(M{{"UUID", uuid}, {"MacroName", uuid}, {"Sequence", sequence}}), 0);
    std::optional<L> macros;
    ASSERT_EQ(controller.getMacros(macros), StoreClientResultDone);
    const quint64 highest = controller.macroSequence();
    EXPECT_GE(highest, 7u);
    ASSERT_EQ(controller.addMacro(macro("m-order-next", "Next")), StoreClientResultDone);
    EXPECT_EQ(user()->macroWithUUID("m-order-next")->value("Sequence").toULongLong(), highest + 1);

    controller.coreDataChange(CoreDataChangeActiveUserSwitched, M{});
    ASSERT_EQ(controller.addMacro(macro("m-order-first", "First")), StoreClientResultDone);
    EXPECT_EQ(user()->macroWithUUID("m-order-first")->value("Sequence").toInt(), 1);
}

// Layers stored as they are given, to count what the list save stores.
class PlainLayerController : public QvCoreDataController
{
protected:
    std::optional<QVariantMap> parsedRGBLayerSettingsToCoreData(const std::optional<QVariantMap> &layer) override
    {
        return layer;
    }
    std::optional<QVariantMap> parsedRGBLayerSettingsFromCoreData(const std::optional<QVariantMap> &details) override
    {
        return details;
    }
};

TEST_F(StoreCache, ALayerListIsSavedInChunksAndAnEmptyListIsRefused)
{
    auto cache = QvCoreDataCache::create();
    addDevice(*cache, "Layer Mouse");
    ASSERT_EQ(cache->addProfile(profile("p-layers", "Lit"), "Layer Mouse"), CacheResultDone);
    cache->waitforOperation();

    PlainLayerController controller;
    ASSERT_EQ(controller.loadCoreData(), StoreClientResultDone);
    L layers;
    for (int i = 0; i < 65; ++i)
        layers.append(M{{"uuid", QStringLiteral("layer-%1").arg(i)}, {"effect", 1}, {"enabled", true}});
    EXPECT_EQ(controller.saveLayerSettingList(layers, "Layer Mouse", "p-layers"), StoreClientResultDone);
    std::optional<L> stored;
    ASSERT_EQ(controller.getAllLayerSettings(stored, "Layer Mouse", "p-layers"), StoreClientResultDone);
    EXPECT_EQ(stored->size(), 65);
    EXPECT_EQ(controller.saveLayerSettingList(L{}, "Layer Mouse", "p-layers"), StoreClientResultFailed);
    // A chunk the store refuses fails the whole save.
    EXPECT_EQ(controller.saveLayerSettingList(layers, "Layer Mouse", "p-no-such-profile"), StoreClientResultFailed);
}

} // namespace QvCoreDataCacheTests
} // namespace qv::test
