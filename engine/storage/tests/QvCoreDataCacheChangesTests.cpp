// The fan-out of store changes to the facades: each change code with the
// keys it needs, the order of changes and of refreshes before callbacks, and
// a write of another process reaching this one's facades (on a session bus
// of this test process's own).
#include "engine/storage/QvCoreDataDevice.h"
#include "engine/storage/tests/QvStoreTestRoot.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"
#include "plugins/core-storage/tests/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace qv::test {
namespace QvCoreDataCacheChangesTests {

using M = QVariantMap;
using L = QVariantList;

const M kDefaultProfile{{"ProfileID", "default"}, {"Buttons", M{{"01", M{{"command", 1}}}}}};

class Changes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Before anything reaches the bus: only this test's processes are heard.
        ASSERT_TRUE(usePrivateSessionBus());
        ASSERT_NE(QvStoreTestRoot::storage(), nullptr);
        cache = QvCoreDataCache::create();
        ASSERT_TRUE(cache->hasStore());
    }
    void TearDown() override
    {
        facades.clear();
        cache.reset();
    }
    QvRecordingStorageOwner &facade(const QString &name)
    {
        owners.push_back(std::make_unique<QvRecordingStorageOwner>());
        facades.push_back(QvCoreDataDevice::initWithDevice(cache.get(), name, 1, 2, "Mouse", kDefaultProfile));
        facades.back()->setDelegate(owners.back().get());
        return *owners.back();
    }

    std::vector<std::unique_ptr<QvRecordingStorageOwner>> owners; // outlive the facades
    std::unique_ptr<QvCoreDataCache> cache;
    std::vector<std::unique_ptr<QvCoreDataDevice>> facades;
};

TEST_F(Changes, EachChangeReachesTheFacadesOfItsGroup)
{
    QvRecordingStorageOwner &first = facade("Fan Mouse");
    QvRecordingStorageOwner &second = facade("Fan Mouse");
    QvRecordingStorageOwner &other = facade("Other Mouse");
    QvRecordingStorageOwner &macros = facade("");
    cache->waitforOperation();

    const M device{{"DeviceName", "Fan Mouse"}};
    const auto with = [&device](const M &more) {
        M all = device;
        for (auto it = more.begin(); it != more.end(); ++it)
            all.insert(it.key(), it.value());
        return all;
    };
    const struct
    {
        const char *name;
        int code;
        M changes;
        QStringList onDevice; // each of the two "Fan Mouse" facades
        QStringList onMacros;
        QStringList onOther;
    } rows[] = {
        {"batch begins, the user's", 12, {{"DeviceName", ""}}, {}, {"downloading on ''"}, {}},
        {"batch ends, the user's", 13, {{"DeviceName", ""}}, {}, {"downloading off ''"}, {}},
        {"batch of a device", 12, device, {"downloading on 'Fan Mouse'"}, {}, {}},
        {"batch without a device name", 12, {}, {}, {}, {}},
        {"device removed", 1, device, {"device removed"}, {}, {}},
        {"device updated", 2, device, {}, {}, {}},
        {"macro added", 3, {{"UUID", "m"}}, {}, {"macro m 0"}, {}},
        {"macro removed without its uuid", 4, {}, {}, {}, {}},
        {"user created", 6, {{"Username", "zed"}}, {}, {}, {}},
        {"active user switched", 8, {{"Username", "alice"}}, {"user 6"}, {"user 6"}, {"user 6"}},
        {"profile updated", 11, with({{"UUID", "p"}}), {"profile p 4"}, {}, {}},
        {"profile added without its uuid", 9, device, {}, {}, {}},
        {"tier list saved", 22, with({{"UUID", "p"}, {"uuid", "t"}}), {}, {}, {}},
        {"inter-device function: nobody listens", 14, {{"UUID", "f"}}, {}, {}, {}},
        {"calibration list saved", 17, device, {"calibration 11"}, {}, {}},
        {"layer removed", 24, with({{"UUID", "p"}, {"uuid", "l"}}), {"layer l p 13"}, {}, {}},
        {"layer saved without the layer", 23, with({{"UUID", "p"}}), {}, {}, {}},
        {"list of layers saved", 26, with({{"UUID", "p"}, {"layerFiles", QStringList{"a", "b", "c"}}}),
         {"layer a p 12", "layer b p 12", "layer c p 12"}, {}, {}},
        {"device settings saved", 21, device, {}, {}, {}},
        {"unknown code", 40, with({{"UUID", "p"}}), {}, {}, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto &owner : owners)
            owner->clear();
        cache->coreDataChange(row.code, row.changes);
        cache->waitForChanges();
        EXPECT_EQ(first.calls(), row.onDevice);
        EXPECT_EQ(second.calls(), row.onDevice);
        EXPECT_EQ(macros.calls(), row.onMacros);
        EXPECT_EQ(other.calls(), row.onOther);
    }
}

TEST_F(Changes, AFacadeWhoseDelegateIsSetAgainHearsEachChangeOnce)
{
    QvRecordingStorageOwner &device = facade("Twice Mouse");
    QvRecordingStorageOwner &macros = facade("");
    QvRecordingStorageOwner later;
    for (auto &made : facades)
        made->setDelegate(made.get() == facades.front().get() ? &device : &macros);
    facades.front()->setDelegate(&later); // a new delegate replaces the old one
    cache->waitforOperation();

    cache->coreDataChange(CoreDataChangeProfileUpdated, {{"DeviceName", "Twice Mouse"}, {"UUID", "p"}});
    cache->coreDataChange(CoreDataChangeMacroAdded, {{"UUID", "m"}});
    cache->waitForChanges();
    EXPECT_EQ(later.calls(), QStringList{"profile p 4"});
    EXPECT_TRUE(device.calls().isEmpty());
    EXPECT_EQ(macros.calls(), QStringList{"macro m 0"});
    EXPECT_EQ(cache->delegates("Twice Mouse").size(), 1u);
}

// Reads the cache from its callbacks: what a device manager would see.
class Reader : public QvCoreDataCacheProtocol
{
public:
    explicit Reader(QvCoreDataCache &cache) : _cache(cache) {}
    void coreDataChanged(const QVariantMap &) override {}
    void macroChangeUUID(const QString &uuid, int change) override
    {
        seen.append(QStringLiteral("%1 %2 %3").arg(change).arg(uuid).arg(_cache.getMacroWithMacroUUID(uuid) ? "cached" : "absent"));
    }
    QStringList seen; // written on the change queue, read after waiting for it

private:
    QvCoreDataCache &_cache;
};

TEST_F(Changes, ChangesAreHandledInOrderEachAfterItsRefresh)
{
    Reader reader(*cache);
    cache->setDelegate(&reader, QvCoreDataCache::kMacrosGroup);
    // The store changes behind the cache, as another process would change it.
    ASSERT_EQ(QvStoreTestRoot::user()->addMacro(M{{"UUID", "m-behind"}, {"MacroName", "Behind"}, {"Sequence", 1}}), 0);
    cache->coreDataChange(CoreDataChangeMacroAdded, {{"UUID", "m-behind"}});
    cache->coreDataChange(CoreDataChangeMacroUpdated, {{"UUID", "m-behind"}});
    cache->waitForChanges();
    ASSERT_EQ(QvStoreTestRoot::user()->removeMacro("m-behind"), 0);
    cache->coreDataChange(CoreDataChangeMacroRemoved, {{"UUID", "m-behind"}});
    cache->waitForChanges();
    EXPECT_EQ(reader.seen, (QStringList{"3 m-behind cached", "5 m-behind cached", "4 m-behind absent"}));
    cache->removeDelegate(&reader);
}

TEST_F(Changes, AWriteOfAnotherProcessReachesThisProcesssFacades)
{
    QvRecordingStorageOwner &device = facade("Fan Mouse");
    QvRecordingStorageOwner &macros = facade("");
    cache->waitforOperation();
    // Our own write is not echoed back to us.
    ASSERT_EQ(facades.back()->addMacro({{"macroID", "m-own"}, {"MacroName", "Own"}, {"sequence", L{}}}), CacheResultDone);
    cache->waitforOperation();
    device.clear();
    macros.clear();

    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedChannels);
    peer.start(QStringLiteral(QV_CHANGE_PEER), {});
    ASSERT_TRUE(spinUntil([&] { return peer.state() == QProcess::NotRunning; }));
    ASSERT_EQ(peer.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(peer.exitCode(), 0);

    ASSERT_TRUE(spinUntil([&] {
        return macros.calls().contains("macro m-peer 0") && device.calls().contains("profile p-peer 3");
    }));
    cache->waitForChanges();
    // Each told after memory caught up.
    EXPECT_EQ(cache->getMacroWithMacroUUID("m-peer").value_or(M()).value("MacroName"), "Peer macro");
    EXPECT_EQ(cache->getProfileWithUUID("p-peer", "Fan Mouse").value_or(M()).value("ProfileName"), "Peer profile");
    EXPECT_FALSE(macros.calls().join(' ').contains("m-own"));
    EXPECT_EQ(macros.calls().filter("macro").size(), 1);
    EXPECT_EQ(device.calls().filter("profile").size(), 1);
}

} // namespace QvCoreDataCacheChangesTests
} // namespace qv::test
