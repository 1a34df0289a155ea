// The tier lists that the store client writes after a profile write: which
// uuid they are saved under, what they hold, and that a refused profile
// write saves none. Over the QvCoreStorage bundle in a temporary root.
#include "engine/storage/QvCoreDataController.h"
#include "engine/storage/QvStoreClientResultCode.h"
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"
#include "plugins/core-storage/tests/BundleTestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace qv::test {
namespace QvTierListUpdateTests {

using M = QVariantMap;
using L = QVariantList;

// Stored tier lists as the test gives them (in the order given), and a
// count of the tier-list updates the profile writes ask for.
class TierController : public QvCoreDataController
{
public:
    int getTierLists(QVariantList &tierLists, const QString &deviceName, const QString &profileUUID) override
    {
        if (!storedLists)
            return QvCoreDataController::getTierLists(tierLists, deviceName, profileUUID);
        if (storedLists->isEmpty())
            return StoreClientResultNotFound;
        tierLists = *storedLists;
        return StoreClientResultDone;
    }

    void updateTierList(const QVariantMap &profile, const QString &deviceName,
                        const std::optional<QVariantMap> &tiersFileUUIDs) override
    {
        ++updates;
        QvCoreDataController::updateTierList(profile, deviceName, tiersFileUUIDs);
    }

    std::optional<L> storedLists;
    int updates = 0;
};

M layeredProfile(const QString &profileID, const L &layers)
{
    return {{"ProfileID", profileID},
            {"ProfileName", "Layered"},
            {"LEDEffectList", M{{"1", M{{"AdvanceRGB", M{{"AdvanceRGBLayers", layers}}}}}}}};
}

L tiers(const QStringList &layers)
{
    L list;
    for (qsizetype i = 0; i < layers.size(); ++i)
        list.append(M{{"level", int(i)}, {"UUID", layers.at(i)}});
    return list;
}

class TierListUpdate : public ::testing::Test
{
protected:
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

    void SetUp() override { ASSERT_EQ(controller.loadCoreData(), StoreClientResultDone); }

    // A device of its own with one profile for each test.
    void addDeviceAndProfile(const QString &device, const QString &profileID)
    {
        ASSERT_EQ(controller.addDevice(device, 0x1234, 0x2f00, "Keyboard"), StoreClientResultDone);
        ASSERT_EQ(storage->getActiveUserObject()->addProfile(M{{"UUID", profileID}, {"ProfileName", "P"}}, device), 0);
    }

    // {uuid: tiers} of the profile's stored lists.
    static M storedTierLists(const QString &device, const QString &profileID)
    {
        M byUuid;
        const auto lists = storage->getActiveUserObject()->getAllTierListsForProfile(profileID, device);
        for (const QVariant &list : lists.value_or(L{}))
            byUuid.insert(list.toMap().value("uuid").toString(), list.toMap().value("tiers"));
        return byUuid;
    }

    TierController controller;
    static inline QTemporaryDir *root = nullptr;
    static inline QvCoreDataStorageProtocol *storage = nullptr;
};

TEST_F(TierListUpdate, TheTierListIsSavedUnderTheChosenOrTheSmallestStoredUuid)
{
    struct Case {
        const char *name;
        std::optional<M> chosen;     // the profile conversion's map, for profile "p"
        std::optional<L> storedLists; // what getTierLists gives
        L layers;
        M expected;                  // {uuid: tiers} stored afterwards
    };
    const L stored{M{{"uuid", "C-3"}}, M{{"uuid", "A-1"}}, M{}, M{{"uuid", "B-2"}}};
    const Case cases[] = {
        {"chosen", M{{"p", M{{"1", "T-CHOSEN"}}}}, stored, L{"L1", "L2"}, M{{"T-CHOSEN", tiers({"L1", "L2"})}}},
        {"smallest stored", M{{"p", M{}}}, stored, L{"L1", "L2", "L3"}, M{{"A-1", tiers({"L1", "L2", "L3"})}}},
        {"no layers", M{{"p", M{{"1", "T-CHOSEN"}}}}, stored, L{}, M{}},
        {"not this profile", M{{"other", M{{"1", "T-CHOSEN"}}}}, stored, L{"L1"}, M{}},
        {"no map", std::nullopt, stored, L{"L1"}, M{}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString device = QStringLiteral("Tier Keyboard %1").arg(++n);
        addDeviceAndProfile(device, "p");
        controller.storedLists = c.storedLists;
        controller.updateTierList(layeredProfile("p", c.layers), device, c.chosen);
        controller.storedLists.reset();
        EXPECT_EQ(storedTierLists(device, "p"), c.expected);
    }

    // No device name: nothing is looked up or saved.
    addDeviceAndProfile("Tier Keyboard none", "p");
    controller.updateTierList(layeredProfile("p", L{"L1"}), QString(), M{{"p", M{{"1", "T"}}}});
    EXPECT_TRUE(storedTierLists("Tier Keyboard none", "p").isEmpty());
}

TEST_F(TierListUpdate, WithoutAnyStoredListAFreshUuidIsMadeAndTwoLayeredLEDsShareTheStoredOne)
{
    addDeviceAndProfile("Tier Keyboard fresh", "p");
    controller.storedLists = L{};
    controller.updateTierList(layeredProfile("p", L{"L1"}), "Tier Keyboard fresh", M{{"p", M{}}});
    const M fresh = storedTierLists("Tier Keyboard fresh", "p");
    ASSERT_EQ(fresh.size(), 1);
    EXPECT_EQ(fresh.firstKey().size(), 36);
    EXPECT_EQ(fresh.first(), tiers({"L1"}));

    // Both entries find that list and save under it; the second save wins.
    controller.storedLists.reset();
    M profile = layeredProfile("p", L{});
    profile["LEDEffectList"] = M{{"1", M{{"AdvanceRGB", M{{"AdvanceRGBLayers", L{"A1", "A2"}}}}}},
                                 {"2", M{{"AdvanceRGB", M{{"AdvanceRGBLayers", L{"B1"}}}}}}};
    controller.updateTierList(profile, "Tier Keyboard fresh", M{{"p", M{}}});
    EXPECT_EQ(storedTierLists("Tier Keyboard fresh", "p"), (M{{fresh.firstKey(), tiers({"B1"})}}));
}

TEST_F(TierListUpdate, ARefusedProfileWriteSavesNoTierList)
{
    ASSERT_EQ(controller.addDevice("Tier Keyboard write", 0x1234, 0x2f00, "Keyboard"), StoreClientResultDone);
    const M profile = layeredProfile("p-write", L{"L1", "L2"});
    ASSERT_EQ(controller.addProfile(profile, "Tier Keyboard write"), StoreClientResultDone);
    EXPECT_EQ(controller.updates, 1);
    const M first = storedTierLists("Tier Keyboard write", "p-write");
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.first(), tiers({"L1", "L2"}));

    // Added again (the store refuses a second profile of that uuid), and
    // updated where there is no such profile: no tier list is touched.
    EXPECT_EQ(controller.addProfile(layeredProfile("p-write", L{"X"}), "Tier Keyboard write"), StoreClientResultFailed);
    EXPECT_EQ(controller.updateProfileWithUUID("p-none", layeredProfile("p-none", L{"X"}), "Tier Keyboard write"),
              StoreClientResultFailed);
    EXPECT_EQ(controller.updates, 1);
    EXPECT_EQ(storedTierLists("Tier Keyboard write", "p-write"), first);
    EXPECT_TRUE(storedTierLists("Tier Keyboard write", "p-none").isEmpty());

    // An accepted update rewrites the list it has.
    ASSERT_EQ(controller.updateProfileWithUUID("p-write", layeredProfile("p-write", L{"L3"}), "Tier Keyboard write"),
              StoreClientResultDone);
    EXPECT_EQ(controller.updates, 2);
    EXPECT_EQ(storedTierLists("Tier Keyboard write", "p-write"), (M{{first.firstKey(), tiers({"L3"})}}));
}

} // namespace QvTierListUpdateTests
} // namespace qv::test
