// The main controller's store side over the recording store bridge: items
// handed on by their store post type, and the store batches that frame a
// pull, the last one closing the sync run.
#include "apps/updater/tests/UpdaterControllerRig.h"

#include <gtest/gtest.h>

namespace QvUpdaterStoreSideTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

class QvUpdaterStoreSideTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.delegate->applicationDidFinishLaunching();
        ASSERT_NE(rig.controller, nullptr);
        rig.journal->clear();
    }
    UpdaterControllerRig rig;
};

TEST_F(QvUpdaterStoreSideTests, ItemsGoToTheBridgeByTheirStorePostType)
{
    for (const int type : {0, 1, 9, 13, 22, 23, 24})
        EXPECT_EQ(rig.controller->postDataToCoreData({{"Name", "x.xml"}}, type), 0);
    for (const int type : {2, 3, 25, -1})
        EXPECT_EQ(rig.controller->postDataToCoreData({{"Name", "x.xml"}}, type), 0);
    EXPECT_EQ(rig.journal->lines(), (QStringList {"pushToCoreData 0", "pushToCoreData 1", "pushToCoreData 9",
                                                  "pushToCoreData 13", "pushToCoreData 22", "pushToCoreData 23",
                                                  "pushToCoreData 24"}));
    // A cloud entry without its document is not turned into an item.
    EXPECT_EQ(rig.controller->postOfflineToCD({{"Name", "x.xml"}, {"Path", "Macros"}}, 0), 2);
}

TEST_F(QvUpdaterStoreSideTests, TheLastBatchToCloseEndsTheSyncRun)
{
    rig.controller->callCDBatchUpdateStartForDevice("Mouse");
    rig.controller->callCDBatchUpdateStartForDevice("Macros");
    rig.controller->callCDBatchUpdateStartForDevice(""); // no device, no batch
    rig.controller->callCDBatchUpdateEndForDevice("Mouse");
    EXPECT_EQ(rig.journal->count("fetchForSWUpdates"), 0);
    rig.controller->callCDBatchUpdateEndForDevice("Macros");
    EXPECT_EQ(rig.journal->count("fetchForSWUpdates"), 1);
    EXPECT_EQ(rig.journal->count("callStartBatchUpdate "), 0);
    EXPECT_EQ(rig.journal->count("callEndBatchUpdate Mouse"), 1);
    EXPECT_EQ(rig.journal->count("callEndBatchUpdate Macros"), 1);
    // An end without a start does not count below nothing.
    rig.controller->callCDBatchUpdateEndForDevice("Mouse");
    rig.controller->callCDBatchUpdateStartForDevice("Mouse");
    EXPECT_EQ(rig.controller->_postedBatchUpdate, 1);
}

TEST(QvUpdaterStoreSide, SettingsListEntriesAreKeyedByTheirItemName)
{
    const QVariantMap keyed = QvUpdaterMainController::createDictListFromArrayList(
        {QVariantMap {{"Name", "U1.xml"}, {"SaveTimestamp", 1}}, QVariantMap {{"Name", "CustomCalibration.xml"}},
         QVariantMap {{"Name", "plain"}}});
    EXPECT_EQ(keyed.keys(), (QStringList {"CustomCalibration", "U1", "plain"}));
}

} // namespace
} // namespace QvUpdaterStoreSideTests
