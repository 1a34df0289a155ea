// The single records of devices and users (calibration, device settings,
// analytics, local status and settings), tier lists and lighting layers of a
// device's profile, and the usage statistics.
#include "plugins/core-storage/tests/UserTestSupport.h"

namespace qv::test {
namespace {

class UserRecords : public UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        ASSERT_EQ(user->addDevice(device("Tolvane")), 0);
        ASSERT_EQ(user->addDevice(device("Varrow")), 0);
        ASSERT_EQ(user->addProfile(profile("p1"), "Tolvane"), 0);
        (void)postedCodes();
    }

    static QVariantMap layer(const QString &uuid, int effect = 1)
    {
        return {{"uuid", uuid}, {"effect", effect}, {"enabled", true}, {"Version", 2}};
    }
    static QVariantMap stats(const QString &app, int count = 1)
    {
        return {{"ApplicationName", app}, {"GUID", app + "-guid"}, {"LastUpdate", count}};
    }
};

TEST_F(UserRecords, OneRecordPerOwnerIsUpdatedOrMade)
{
    struct Case
    {
        const char *what;
        std::function<int(const QVariantMap &)> save;
        std::function<std::optional<QVariantMap>()> read;
        QString key;
        int code; // -1: not announced
    };
    const Case cases[] = {
        {"calibration", [&](const QVariantMap &d) { return user->updateCalibrationListWithDetails(d, "Tolvane"); },
         [&] { return user->calibrationListForDevice("Tolvane"); }, "Type", CoreDataChangeCalibrationListSaved},
        {"device settings", [&](const QVariantMap &d) { return user->updateSettings(d, "Tolvane"); },
         [&] { return user->getSettingsForDevice("Tolvane"); }, "Layout", CoreDataChangeDeviceSettingsSaved},
        {"analytics", [&](const QVariantMap &d) { return user->updateAnalyticsSettingsWithDetails(d); },
         [&] { return user->analyticsSettings(); }, "Units", CoreDataChangeAnalyticsSettingsSaved},
        {"local setting",
         [&](const QVariantMap &d) {
             QVariantMap s = d;
             s.insert("Name", "sync");
             return user->updateLocalSettingWithDetails(s);
         },
         [&] { return user->getLocalSettingForName("sync"); }, "Path", -1},
        {"local status",
         [&](const QVariantMap &d) {
             QVariantMap s = d;
             s.insert("name", "fw");
             s.insert("type", 1);
             return user->updateLocalStatusWithDetails(s);
         },
         [&] { return user->getLocalStatusForName("fw", 1); }, "status", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(), std::nullopt);
        EXPECT_EQ(c.save({{c.key, "first"}}), 0);
        EXPECT_EQ(c.save({{c.key, "second"}}), 0);
        const auto stored = c.read();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->value(c.key), "second");
        const std::vector<int> announced = c.code < 0 ? std::vector<int>() : std::vector<int>{c.code, c.code};
        EXPECT_EQ(postedCodes(), announced);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"CalibrationList\""), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"LocalUpdateStatus\""), 1);
    // No device of that name: the make's code, nothing announced.
    EXPECT_EQ(user->updateCalibrationListWithDetails(QVariantMap{{"Type", 1}}, "Nobody"), CoreDataResultNotSaved);
    EXPECT_EQ(user->updateSettings(QVariant(), "Tolvane"), CoreDataResultNotSaved);
    EXPECT_EQ(user->getLocalStatusForDevice(QVariant()), std::nullopt);
    EXPECT_EQ(user->removeLocalStatusForName("fw", 2), CoreDataResultNotFound);
    EXPECT_EQ(user->removeLocalStatusForName("fw", 1), 0);
    EXPECT_EQ(user->removeLocalSettingForName("sync"), 0);
    EXPECT_EQ(user->removeLocalSettingForName(QString()), CoreDataResultInvalid);
    EXPECT_EQ(postedCodes(), std::vector<int>{});
}

TEST_F(UserRecords, ATierListIsKeptByUuidAndAnUpdateTakesTheFirstOfTwo)
{
    const QVariantMap tiers{{"uuid", "t1"}, {"Version", 1}};
    EXPECT_EQ(user->saveTierList(tiers, "p1", "Tolvane"), 0);
    EXPECT_EQ(user->saveTierList(QVariantMap{{"uuid", "t1"}, {"Version", 2}}, "p1", "Tolvane"), 0);
    EXPECT_EQ(user->saveTierList(QVariantMap{{"Version", 2}}, "p1", "Tolvane"), CoreDataResultNotSaved);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"TiersFile\""), 1);
    EXPECT_EQ(postedCodes(), (std::vector<int>{22, 22}));
    EXPECT_EQ(lastPosts[0].value("UUID"), "p1");
    EXPECT_EQ(lastPosts[0].value("uuid"), "t1");
    EXPECT_EQ(lastPosts[0].value("DeviceName"), "Tolvane");

    // Two of one uuid, as an older store may hold them: the first is updated.
    ASSERT_EQ(write([&](QvCoreDataContext &c) {
                  return engine()->createTiersFile(QvPredicate::equals("UUID", "p1"),
                                                   QVariantMap{{"uuid", "t1"}, {"Version", 9}}, &c);
              }),
              0);
    EXPECT_EQ(user->saveTierList(QVariantMap{{"uuid", "t1"}, {"Version", 3}}, "p1", "Tolvane"), 0);
    EXPECT_EQ(text("SELECT group_concat(\"version\") FROM (SELECT \"version\" FROM \"TiersFile\" ORDER BY \"_pk\")"),
              "3,9");
    EXPECT_EQ(user->removeTierListWithUUID("t1", "p1", "Tolvane"), 0);
    EXPECT_EQ(user->getAllTierListsForProfile("p1", "Tolvane"), std::nullopt);
    EXPECT_EQ(user->removeTierListWithUUID("t1", "p1", "Tolvane"), CoreDataResultNotFound);
    EXPECT_EQ(postedCodes(), (std::vector<int>{22, 25}));
}

TEST_F(UserRecords, ANewLayerGoesToTheProfileOfTheDeviceItWasSavedFor)
{
    // The same profile UUID on two devices; the first one made is Tolvane's.
    ASSERT_EQ(user->addProfile(profile("p1"), "Varrow"), 0);
    EXPECT_EQ(user->saveLayerSettings(layer("L1"), "p1", "Varrow"), 0);
    EXPECT_EQ(user->saveTierList(QVariantMap{{"uuid", "T1"}}, "p1", "Varrow"), 0);
    EXPECT_TRUE(user->getLayerSettingsWithUUID("L1", "p1", "Varrow"));
    EXPECT_TRUE(user->getTierListWithUUID("T1", "p1", "Varrow"));
    EXPECT_EQ(user->getLayerSettingsWithUUID("L1", "p1", "Tolvane"), std::nullopt);
    EXPECT_EQ(user->getAllTierListsForProfile("p1", "Tolvane"), std::nullopt);
    // A device without that profile takes none.
    EXPECT_EQ(user->saveLayerSettings(layer("L2"), "p9", "Varrow"), CoreDataResultNotSaved);
    EXPECT_EQ(user->saveLayerSettings(layer("L2"), "p1", "Nobody"), CoreDataResultNotSaved);
    EXPECT_EQ(postedCodes(), (std::vector<int>{9, 23, 22}));
}

TEST_F(UserRecords, AListOfLayersIsSavedWholeOrNotAtAllAndAnnouncedOnce)
{
    ASSERT_EQ(user->saveLayerSettings(layer("L1", 1), "p1", "Tolvane"), 0);
    (void)postedCodes();
    const QVariantList list{layer("L1", 5), QVariantMap{{"effect", 3}}, layer("L2", 6)};
    EXPECT_EQ(user->saveLayerSettingList(list, "p1", "Tolvane"), 0);
    EXPECT_EQ(user->getLayerSettingsWithUUID("L1", "p1", "Tolvane")->value("effect").toInt(), 5);
    EXPECT_EQ(user->getAllLayerSettingsForProfile("p1", "Tolvane")->size(), 2);
    EXPECT_EQ(postedCodes(), std::vector<int>{}); // the save itself announces nothing

    user->postLayerSettingListNotification(list, "p1", "Tolvane");
    user->postLayerSettingListNotification({QVariantMap{{"effect", 3}}}, "p1", "Tolvane");
    ASSERT_EQ(postedCodes(), std::vector<int>{26});
    EXPECT_EQ(lastPosts[0].value("layerFiles"), (QVariantList{"L1", "L2"}));
    EXPECT_EQ(lastPosts[0].value("UUID"), "p1");

    struct Case
    {
        const char *what;
        QVariantList layers;
        const char *profile;
        int expected;
    };
    const Case cases[] = {
        {"an empty list", {}, "p1", CoreDataResultNotSaved},
        {"no layer with a uuid", {QVariantMap{{"effect", 1}}}, "p1", CoreDataResultNotSaved},
        {"a profile the device does not have", {layer("L3")}, "p9", CoreDataResultNotSaved},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(user->saveLayerSettingList(c.layers, c.profile, "Tolvane"), c.expected);
    }
    // A refused layer before a good one: none of the list is kept.
    doomSaves("LayerFile", "uuid", "doomed");
    EXPECT_EQ(user->saveLayerSettingList({layer("L1", 7), layer("doomed"), layer("L4")}, "p1", "Tolvane"),
              CoreDataResultNotSaved);
    EXPECT_EQ(user->getLayerSettingsWithUUID("L1", "p1", "Tolvane")->value("effect").toInt(), 5);
    EXPECT_EQ(user->getLayerSettingsWithUUID("L4", "p1", "Tolvane"), std::nullopt);
    EXPECT_EQ(user->removeLayerSettingsWithUUID("L2", "p1", "Tolvane"), 0);
    EXPECT_EQ(user->removeLayerSettingsWithUUID(QString(), "p1", "Tolvane"), CoreDataResultInvalid);
    EXPECT_EQ(postedCodes(), std::vector<int>{24});
}

TEST_F(UserRecords, StatisticsAreKeptPerDeviceEditionLayoutAndApplication)
{
    // A device the user does not have is added first.
    EXPECT_EQ(user->saveDataStats(stats("Quake"), "Kestrel", 1, 2), 0);
    EXPECT_EQ(postedCodes(), (std::vector<int>{0, 18}));
    EXPECT_EQ(lastPosts[1].value("edition").toInt(), 1);
    EXPECT_EQ(lastPosts[1].value("layout").toInt(), 2);
    EXPECT_EQ(lastPosts[1].value("ApplicationName"), "Quake");
    EXPECT_EQ(user->saveDataStats(stats("Quake", 5), "Kestrel", 1, 2), 0); // updated
    EXPECT_EQ(user->saveDataStats(stats("Doom"), "Kestrel", 1, 3), 0);
    EXPECT_EQ(user->saveDataStats(stats("Quake"), "Tolvane", 4, 0), 0);
    EXPECT_EQ(user->saveDataStats(QVariant(), "Tolvane", 4, 0), CoreDataResultNotSaved);
    EXPECT_EQ(postedCodes(), (std::vector<int>{18, 18, 18}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"DTApplication\""), 3);
    EXPECT_EQ(user->getDataStatsForAppName("Quake", "Kestrel", 1, 2)->value("LastUpdate").toInt(), 5);
    EXPECT_EQ(user->getAllGames(), (QStringList{"Quake", "Doom"}));

    const QVariantMap deviceList{{"Tolvane", QVariantMap{{"4", QVariantList{0}}}},
                                 {"Varrow", QVariantMap{}},
                                 {"Kestrel", QVariantMap{{"1", QVariantList{2, 3}}}}};
    EXPECT_EQ(normalised(*user->getDeviceListWithEditionAndLayouts()), normalised(deviceList));
    const auto all = user->getAllStats();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->value("Kestrel").toMap().value("1").toMap().value("3").toList().size(), 1);
    EXPECT_EQ(all->value("Varrow").toMap(), QVariantMap{});

    // Success although the last layout (Tolvane's) had none of it.
    EXPECT_EQ(user->removeDataStatsForAppname("Doom"), 0);
    EXPECT_EQ(postedCodes(), std::vector<int>{19});
    EXPECT_EQ(lastPosts[0].value("DeviceName"), "Kestrel");
    EXPECT_EQ(lastPosts[0].value("layout").toInt(), 3);
    // Removed everywhere, one announcement per layout.
    EXPECT_EQ(user->removeDataStatsForAppname("Quake"), 0);
    EXPECT_EQ(postedCodes(), (std::vector<int>{19, 19}));
    EXPECT_EQ(user->removeDataStatsForAppname("Quake"), CoreDataResultNotFound);
    EXPECT_EQ(user->getAllGames(), std::nullopt);
    // Editions and layouts stay.
    EXPECT_EQ(normalised(*user->getDeviceListWithEditionAndLayouts()), normalised(deviceList));
    user->invalidate();
    EXPECT_EQ(user->removeDataStatsForAppname("Quake"), CoreDataResultInvalid);
    EXPECT_EQ(user->saveDataStats(stats("Doom"), "Kestrel", 1, 3), CoreDataResultInvalid);
    EXPECT_EQ(user->getAllStats(), std::nullopt);
}

} // namespace
} // namespace qv::test
