#include "apps/updater/MainClasses/QvDeviceManager.h"

#include "apps/updater/MainClasses/QvDeviceInfo.h"

#include <gtest/gtest.h>

namespace QvDeviceManagerTests {
namespace {

using qv::updater::QvDeviceInfo;
using qv::updater::QvDeviceManager;

// A cache over the fixture tables, holding the cloud's entry for product 5.
class QvDeviceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager.addDeviceInfo({{"pid", 5},
                               {"name", "Quorvik Orrin Cloud"},
                               {"cdname", "Orrin Store"},
                               {"intname", "Orrin Internal"},
                               {"editionID", 2}});
    }

    QvDeviceManager manager {QvDeviceInfo::sharedDeviceInfo()};
};

TEST_F(QvDeviceManagerTest, CachedProductsComeFromTheCacheOthersFromTheTable)
{
    EXPECT_EQ(manager.deviceInfoForPID(5).value("name"), "Quorvik Orrin Cloud");
    // Not cached: the device table still answers.
    EXPECT_EQ(manager.deviceInfoForPID(52), QvDeviceInfo::sharedDeviceInfo().infoForPID(52));
    EXPECT_EQ(manager.displayNameForPID(52), "Draxen BTLE");
    EXPECT_TRUE(manager.deviceInfoForPID(9999).isEmpty());

    manager.removeDeviceInfoForPID(5);
    EXPECT_EQ(manager.deviceInfoForPID(5).value("name"), "Orrin RGB");
}

TEST_F(QvDeviceManagerTest, EntriesNeedAPidAndReplaceEarlierOnes)
{
    manager.addDeviceInfo({{"name", "No pid"}});
    EXPECT_TRUE(manager.deviceInfoForDeviceName(QStringLiteral("No pid")).isEmpty());

    manager.addDeviceInfo({{"pid", "5"}, {"name", "Orrin Again"}}); // text pid, same key
    EXPECT_EQ(manager.displayNameForPID(5), "Orrin Again");
    EXPECT_EQ(manager.coreDataNameForPID(5), "Orrin Again"); // no "cdname": the name
    EXPECT_EQ(manager.internalNameForPID(5), "Orrin Again");
    EXPECT_EQ(manager.editionIDForPID(5), 0);
}

TEST_F(QvDeviceManagerTest, NamesAndEditionOfACachedProduct)
{
    EXPECT_EQ(manager.coreDataNameForPID(5), "Orrin Store");
    EXPECT_EQ(manager.internalNameForPID(5), "Orrin Internal");
    EXPECT_EQ(manager.editionIDForPID(5), 2);
    EXPECT_EQ(manager.editionIDForPID(9999), 0);
}

TEST_F(QvDeviceManagerTest, LookupByName)
{
    const struct
    {
        const char *name;
        const char *pid; // "" : not found
    } cases[] = {
        {"Orrin Cloud", "5"},           // "Quorvik " ignored on both sides
        {"Quorvik Orrin Cloud", "5"},
        {"Orrin Internal", "5"},
        {"Quorvik Orrin Store", "5"},
        {"Quorvik Draxen BTLE", "52"},  // not cached: from the table
        {"Nobody", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager.deviceInfoForDeviceName(QString::fromUtf8(c.name)).value("pid").toString(),
                  QString::fromUtf8(c.pid));
    }
    EXPECT_EQ(manager.displayNameForDeviceName(QStringLiteral("Orrin Store")), "Quorvik Orrin Cloud");
    EXPECT_TRUE(manager.deviceInfoForDeviceName(QString()).isEmpty());
}

TEST(QvDeviceManagerEmpty, AnEmptyCacheAnswersFromTheTable)
{
    const QvDeviceManager manager(QvDeviceInfo::sharedDeviceInfo());
    EXPECT_EQ(manager.deviceInfoForPID(64).value("type"), "mouse");
    EXPECT_EQ(manager.deviceInfoForDeviceName(QStringLiteral("Quorvik Draxen BTLE")).value("pid"), "52");
    EXPECT_EQ(&QvDeviceManager::sharedDeviceManager(), &QvDeviceManager::sharedDeviceManager());
}

} // namespace
} // namespace QvDeviceManagerTests
