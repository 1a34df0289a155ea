// The store primitives and their result codes: look-ups, inserts with their
// owners, updates of one or of the first, removals, presence, profile kinds,
// key paths and exact matching.
#include "plugins/core-storage/tests/StoreTestSupport.h"

namespace qv::test {
namespace {

using L = QVariantList;
using M = QVariantMap;

class StorePrimitivesTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_NE(engine(), nullptr);
        c = context();
        ASSERT_NE(c, nullptr);
    }

    void TearDown() override
    {
        c.reset();
        StoreTest::TearDown();
    }

    QvCoreDataUtility &e() { return *engine(); }

    void addUser(const QString &name) { ASSERT_EQ(e().addUserWithDetails(userNamed(name), c.get()), 0); }
    void addDevice(const QString &user, const QVariantMap &details)
    {
        ASSERT_EQ(e().addDeviceWithDetails(details, user, c.get()), 0);
    }

    QStringList names(const QvEntityRecords &records, const char *key)
    {
        QStringList out;
        for (const QvEntityRecord &r : records)
            out << r.getDictionaryDetails().value(key).toString();
        return out;
    }

    std::unique_ptr<QvCoreDataContext> c;
};

TEST_F(StorePrimitivesTest, LookUpsAnswerZeroWithRecordsOrSixWithout)
{
    for (const char *name : {"a", "b", "c"})
        addUser(name);
    QvEntityRecords found;
    EXPECT_EQ(e().getUsersWithPredicate({}, found, c.get()), CoreDataResultDone);
    EXPECT_EQ(names(found, "Username"), (QStringList{"a", "b", "c"}));

    EXPECT_EQ(e().getUsersWithPredicate(byName("nobody"), found, c.get()), CoreDataResultNotFound);
    EXPECT_TRUE(found.isEmpty());

    // A fetch that fails leaves the out-value as the caller set it.
    QvEntityRecords untouched{QvEntityRecord(c.get(), nullptr, 42)};
    EXPECT_EQ(e().getUsersWithPredicate(QvPredicate::equals("NoSuchKey", 1), untouched, c.get()), CoreDataResultNotFound);
    EXPECT_EQ(untouched.size(), 1);
    EXPECT_EQ(e().getUsersWithPredicate({}, untouched, nullptr), CoreDataResultNotFound);
}

TEST_F(StorePrimitivesTest, NamesAndUuidsAreMatchedExactly)
{
    const QStringList users{"a*", "abc", "a?c", "A*", "x' OR '1'='1", "a%", "a_c"};
    for (const QString &u : users)
        addUser(u);
    for (const QString &u : users) {
        SCOPED_TRACE(u.toStdString());
        QvEntityRecords found;
        ASSERT_EQ(e().getUsersWithPredicate(byName(u), found, c.get()), CoreDataResultDone);
        EXPECT_EQ(names(found, "Username"), QStringList{u});
    }
    EXPECT_EQ(e().removeUsersWithPredicate(byName("a*"), c.get()), CoreDataResultDone);
    QvEntityRecords left;
    ASSERT_EQ(e().getUsersWithPredicate({}, left, c.get()), CoreDataResultDone);
    EXPECT_EQ(left.size(), users.size() - 1);
    EXPECT_EQ(e().removeUsersWithPredicate(byName("*"), c.get()), CoreDataResultNotFound);
}

TEST_F(StorePrimitivesTest, UpdatesOfOneNeedExactlyOneMatchAndUpdatesOfFirstTakeTheFirst)
{
    addUser("u");
    for (const char *uuid : {"m1", "m2"})
        ASSERT_EQ(e().addMacroWithDetails(M{{"UUID", uuid}, {"MacroName", "old"}}, "u", c.get()), 0);
    EXPECT_EQ(e().updateMacroWithPredicate(QvPredicate::equals("user.Username", "u"), M{{"MacroName", "new"}}, c.get()),
              CoreDataResultNotFound);
    QvEntityRecords macros;
    ASSERT_EQ(e().getMacrosWithPredicate({}, macros, c.get()), 0);
    EXPECT_EQ(names(macros, "MacroName"), (QStringList{"old", "old"}));
    EXPECT_EQ(e().updateMacroWithPredicate(QvPredicate::equals("UUID", "m2"), M{{"MacroName", "new"}}, c.get()),
              CoreDataResultDone);
    ASSERT_EQ(e().getMacrosWithPredicate({}, macros, c.get()), 0);
    EXPECT_EQ(names(macros, "MacroName"), (QStringList{"old", "new"}));
    EXPECT_EQ(e().updateMacroWithPredicate(QvPredicate::equals("UUID", "none"), M{{"MacroName", "x"}}, c.get()),
              CoreDataResultNotFound);

    addDevice("u", device("kb", "Keyboard", 1));
    ASSERT_EQ(e().addProfileWithDetails(M{{"UUID", "p"}}, "Keyboard", deviceNamed("kb"), c.get()), 0);
    for (const char *uuid : {"t1", "t2"})
        ASSERT_EQ(e().createTiersFile(QvPredicate::equals("UUID", "p"), M{{"uuid", uuid}, {"Version", 1}}, c.get()), 0);
    EXPECT_EQ(e().updateTiersFileWithPredicate(QvPredicate::equals("profile.UUID", "p"), M{{"Version", 2}}, c.get()),
              CoreDataResultDone);
    QvEntityRecords tiers;
    ASSERT_EQ(e().getTiersFileWithPredicate({}, tiers, c.get()), 0);
    EXPECT_EQ(names(tiers, "Version"), (QStringList{"2", "1"}));
    EXPECT_EQ(tiers.first().getDictionaryDetails().value("tiers"), QVariant(L{}));
}

TEST_F(StorePrimitivesTest, RemovalsNeedAPredicateAndTakeEveryMatch)
{
    addUser("u");
    for (const char *uuid : {"m1", "m2", "m3"})
        ASSERT_EQ(e().addMacroWithDetails(M{{"UUID", uuid}, {"event", L{M{{"HID", 4}}}}}, "u", c.get()), 0);
    EXPECT_EQ(e().removeMacrosWithPredicate({}, c.get()), CoreDataResultNoPredicate);
    QvEntityRecords macros;
    EXPECT_EQ(e().getMacrosWithPredicate({}, macros, c.get()), CoreDataResultDone);
    EXPECT_EQ(macros.size(), 3);

    EXPECT_EQ(e().removeMacrosWithPredicate(QvPredicate::equals("UUID", "none"), c.get()), CoreDataResultNotFound);
    EXPECT_EQ(e().removeMacrosWithPredicate(QvPredicate::equals("user.Username", "u"), c.get()), CoreDataResultDone);
    EXPECT_EQ(e().getMacrosWithPredicate({}, macros, c.get()), CoreDataResultNotFound);
    ASSERT_EQ(e().saveData(c.get()), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Event\""), 0); // their events went with them
}

TEST_F(StorePrimitivesTest, InsertsAnswerThreeOrSixWhenTheyHaveNothingToAttachTo)
{
    addUser("u");
    struct Case
    {
        const char *name;
        std::function<int()> insert;
        int expected;
    };
    const Case cases[] = {
        {"macro for an unknown user", [&] { return e().addMacroWithDetails(M{{"UUID", "m"}}, "nobody", c.get()); },
         CoreDataResultNotFound},
        {"macro without details", [&] { return e().addMacroWithDetails(QVariant(), "u", c.get()); },
         CoreDataResultNotSaved},
        {"macro with details that are no dictionary", [&] { return e().addMacroWithDetails("m", "u", c.get()); },
         CoreDataResultNotSaved},
        {"setting list for no device",
         [&] { return e().addSettingListWithDetails(M{{"Name", "n"}}, deviceNamed("none"), c.get()); },
         CoreDataResultNotSaved},
        {"user without details", [&] { return e().addUserWithDetails(QVariant(), c.get()); }, CoreDataResultNotSaved},
        {"calibration for no device",
         [&] { return e().createCalibrationList(deviceNamed("none"), M{{"Enabled", true}}, c.get()); },
         CoreDataResultNotSaved},
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.name);
        EXPECT_EQ(cs.insert(), cs.expected);
    }
    QvEntityRecords found;
    EXPECT_EQ(e().getMacrosWithPredicate({}, found, c.get()), CoreDataResultNotFound);
    EXPECT_EQ(e().getSettingListWithPredicate({}, found, c.get()), CoreDataResultNotFound);
    EXPECT_EQ(e().getUsersWithPredicate({}, found, c.get()), CoreDataResultDone);
    EXPECT_EQ(found.size(), 1);
}

TEST_F(StorePrimitivesTest, TheDeviceTypeChoosesTheProfileKind)
{
    addUser("u");
    struct Case
    {
        QString deviceType;
        const char *entity; // nullptr: no kind
    };
    const Case cases[] = {
        {"KEYPAD", "KeyboardProfile"}, {"keyboard", "KeyboardProfile"}, {"Mouse", "MouseProfile"},
        {"headset", "AudioProfile"},   {"Microphone", "MicrophoneProfile"}, {"MouseMat", "MousematProfile"},
        {QString(), "KeyboardProfile"}, {"Trackball", nullptr}, {"", nullptr},
    };
    int n = 0;
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.deviceType.toStdString());
        const QString name = QStringLiteral("d%1").arg(++n);
        addDevice("u", device(name, cs.deviceType, n));
        const int added = e().addProfileWithDetails(M{{"UUID", name}}, cs.deviceType, deviceNamed(name), c.get());
        QvEntityRecords found;
        const int looked = e().getProfileWithPredicate(QvPredicate::equals("UUID", name), cs.deviceType, found, c.get());
        const int updated = e().updateProfileWithPredicate(QvPredicate::equals("UUID", name), cs.deviceType,
                                                           M{{"ProfileName", "x"}}, c.get());
        if (cs.entity) {
            EXPECT_EQ(added, CoreDataResultDone);
            EXPECT_EQ(looked, CoreDataResultDone);
            EXPECT_EQ(updated, CoreDataResultDone);
            EXPECT_EQ(found.value(0).entityName(), QLatin1String(cs.entity));
        } else {
            EXPECT_EQ(added, CoreDataResultNotSaved);
            EXPECT_EQ(looked, CoreDataResultNotFound);
            EXPECT_EQ(updated, CoreDataResultNotFound);
        }
    }
    // A removal by predicate takes profiles of every kind.
    EXPECT_EQ(e().removeProfileWithPredicate(QvPredicate::equals("device.user.Username", "u"), c.get()),
              CoreDataResultDone);
    ASSERT_EQ(e().saveData(c.get()), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Profile\""), 0);
    for (const char *table : {"KeyboardProfile", "MouseProfile", "AudioProfile", "MicrophoneProfile", "MousematProfile"}) {
        const QByteArray sql = "SELECT COUNT(*) FROM \"" + QByteArray(table) + '"';
        EXPECT_EQ(scalar(sql.constData()), 0) << table;
    }
}

TEST_F(StorePrimitivesTest, CreatingAToOneRecordReplacesTheOwnersCurrentOne)
{
    addUser("u");
    addDevice("u", device("mouse", "Mouse", 1));
    struct Case
    {
        const char *name;
        std::function<int(const QVariantMap &)> create;
        std::function<int(QvEntityRecords &)> lookUp;
        QVariantMap first, second;
        const char *table;
    };
    const Case cases[] = {
        {"calibration list",
         [&](const M &d) { return e().createCalibrationList(deviceNamed("mouse"), d, c.get()); },
         [&](QvEntityRecords &f) { return e().getCalibrationListWithPredicate({}, f, c.get()); },
         M{{"Enabled", true}}, M{{"Enabled", false}, {"SelectedUUID", "s"}, {"Calibration", L{}}}, "CalibrationList"},
        {"device settings", [&](const M &d) { return e().createSettings(deviceNamed("mouse"), d, c.get()); },
         [&](QvEntityRecords &f) { return e().getSettingsWithPredicate({}, f, c.get()); }, M{{"Layout", 1}},
         M{{"Layout", 2}}, "Settings"},
        {"analytics settings", [&](const M &d) { return e().createAnalyticsSettings(byName("u"), d, c.get()); },
         [&](QvEntityRecords &f) { return e().getAnalyticsSettingsWithPredicate({}, f, c.get()); },
         M{{"Units", "metric"}}, M{{"Units", "imperial"}}, "AnalyticsSettings"},
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.name);
        ASSERT_EQ(cs.create(cs.first), CoreDataResultDone);
        ASSERT_EQ(cs.create(cs.second), CoreDataResultDone);
        QvEntityRecords found;
        ASSERT_EQ(cs.lookUp(found), CoreDataResultDone);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found.first().getDictionaryDetails(), cs.second);
    }
    // The device shows its new calibration list and settings.
    QvEntityRecords devices;
    ASSERT_EQ(e().getDevicesWithPredicate(deviceNamed("mouse"), devices, c.get()), 0);
    const QVariantMap details = devices.first().getDictionaryDetails();
    EXPECT_EQ(details.value("CalibrationList"), QVariant(cases[0].second));
    EXPECT_EQ(details.value("Settings").toMap().value("Layout"), QVariant(qint64(2)));
    EXPECT_EQ(details.value("profile"), QVariant(L{}));
}

TEST_F(StorePrimitivesTest, PresenceIsTrueOnlyForAFetchThatFindsSomething)
{
    addUser("u");
    addDevice("u", device("mouse", "Mouse", 1));
    for (int edition : {1, 1, 2})
        ASSERT_EQ(e().addDeviceEdition(deviceNamed("mouse"), M{{"edition", edition}}, c.get()), 0);
    EXPECT_TRUE(e().isDeviceEditionPresent(QvPredicate::equals("edition", 1), c.get()));
    EXPECT_FALSE(e().isDeviceEditionPresent(QvPredicate::equals("edition", 3), c.get()));
    EXPECT_FALSE(e().isDeviceEditionPresent(QvPredicate::equals("no.such.path", 1), c.get()));

    ASSERT_EQ(e().addDeviceLayout(QvPredicate::equals("edition", 2) && QvPredicate::equals("device.DeviceName", "mouse"),
                                  M{{"layout", 4}}, c.get()),
              0);
    EXPECT_TRUE(e().isDeviceLayoutPresent(QvPredicate::equals("edition.edition", 2), c.get()));
    EXPECT_FALSE(e().isDeviceLayoutPresent(QvPredicate::equals("edition.edition", 1), c.get()));
}

TEST_F(StorePrimitivesTest, KeyPathsReachThroughParentsAndToOneChildren)
{
    addUser("u");
    addDevice("u", device("kb", "Keyboard", 1));
    const M profile{{"UUID", "p"},
                    {"KeyList", L{M{{"id", "1"}, {"Assignment", "MACRO"}, {"UUID", "m1"}}}},
                    {"Keymap", M{{"KeymapItem", L{M{{"KeyList", L{M{{"id", "2"}, {"Assignment", "MACRO"}, {"UUID", "m2"}}}}}}}}},
                    {"Page", L{M{{"DKMList", L{M{{"id", "3"}, {"Assignment", "PROFILE"}, {"UUID", "p9"}}}}}}},
                    {"Power", M{{"Sleep", 10}}}};
    ASSERT_EQ(e().addProfileWithDetails(profile, "Keyboard", deviceNamed("kb"), c.get()), 0);

    auto uuids = [&](const QString &entity, const QvPredicate &p) {
        QvEntityRecords found;
        (void)e().getAssingmentsWithPredicate(p, entity, found, c.get());
        QStringList out;
        for (const QvEntityRecord &r : found)
            out << r.value(u"UUID").toString();
        out.sort();
        return out;
    };
    const QvPredicate macro = QvPredicate::equals("Assignment", "MACRO");
    EXPECT_EQ(uuids("Key", macro && QvPredicate::equals("profile.device.DeviceName", "kb")), QStringList{"m1"});
    EXPECT_EQ(uuids("Key", macro && QvPredicate::in("KeymapItem.Keymap.profile.UUID", {"p", "other"})), QStringList{"m2"});
    EXPECT_EQ(uuids("Key", macro && (QvPredicate::equals("profile.UUID", "p") || QvPredicate::equals("KeymapItem.Keymap.profile.UUID", "p"))),
              (QStringList{"m1", "m2"}));
    EXPECT_EQ(uuids("DKM", QvPredicate::equals("dkmpage.profile.UUID", "p")), QStringList{"p9"});
    EXPECT_EQ(uuids("Key", QvPredicate::in("profile.UUID", {})), QStringList{});
    // Only assignment entities are assignments.
    QvEntityRecords found;
    EXPECT_EQ(e().getAssingmentsWithPredicate({}, "Macro", found, c.get()), CoreDataResultNotFound);

    // Down a to-one child, and up to a parent's parent.
    QvEntityRecords profiles;
    EXPECT_EQ(e().getProfileWithPredicate(QvPredicate::equals("Power.Sleep", 10), "Keyboard", profiles, c.get()), 0);
    EXPECT_EQ(e().getProfileWithPredicate(QvPredicate::equals("Power.Sleep", 11), "Keyboard", profiles, c.get()), 6);
    EXPECT_EQ(e().getProfileWithPredicate(QvPredicate::equals("device.user.Username", "u"), "Keyboard", profiles, c.get()), 0);
    // A to-many step is no key path.
    EXPECT_EQ(e().getProfileWithPredicate(QvPredicate::equals("KeyList.id", "1"), "Keyboard", profiles, c.get()), 6);
}

TEST_F(StorePrimitivesTest, LocalUserDevicesAttachToTheLocalUser)
{
    ASSERT_EQ(e().addLocalUserWithDetails(userNamed("local"), c.get()), 0);
    ASSERT_EQ(e().addLocalDeviceWithDetails(device("kb", "Keyboard", 1), "local", c.get()), 0);
    EXPECT_EQ(e().addLocalDeviceWithDetails(device("kb", "Keyboard", 1), "u", c.get()), CoreDataResultNotFound);
    QvEntityRecords users;
    ASSERT_EQ(e().getLocalUsersWithPredicate({}, users, c.get()), 0);
    const L devices = users.first().getDictionaryDetails().value("device").toList();
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices.first().toMap().value("DeviceName"), QVariant("kb"));
    QvEntityRecords found;
    EXPECT_EQ(e().getDevicesWithPredicate(QvPredicate::equals("localuser.Username", "local"), found, c.get()), 0);
}

} // namespace
} // namespace qv::test
