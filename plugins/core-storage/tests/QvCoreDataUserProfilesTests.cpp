// A device's profiles through the user object: the kind by device type,
// replacing all of them in one save (and keeping them when that fails),
// setting one active, and the reference look-ups with the indexes that
// serve them.
#include "plugins/core-storage/tests/UserTestSupport.h"

#include "plugins/core-storage/Classes/Classes/QvFetchQuery.h"

namespace qv::test {
namespace {

using UserProfiles = UserTest;

QStringList uuidsOf(const std::optional<QVariantList> &records)
{
    QStringList uuids;
    for (const QVariant &r : records.value_or(QVariantList()))
        uuids << r.toMap().value("UUID").toString();
    return uuids;
}

QVariantMap assignment(int id, const QString &kind, const QString &uuid)
{
    return {{"id", id}, {"Assignment", kind}, {"UUID", uuid}};
}

TEST_F(UserProfiles, TheDeviceTypeChoosesTheProfileKind)
{
    struct Case
    {
        const char *type; // nullptr: the device has none
        const char *entity;
        int addResult;
    };
    const Case cases[] = {
        {"mouse", "MouseProfile", 0},
        {"KEYPAD", "KeyboardProfile", 0},
        {"Headset", "AudioProfile", 0},
        {"Microphone", "MicrophoneProfile", 0},
        {"Mousemat", "MousematProfile", 0},
        {nullptr, "KeyboardProfile", 0},
        {"Toaster", nullptr, CoreDataResultNotSaved},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type ? c.type : "no type");
        const QString name = QStringLiteral("dev%1").arg(++n);
        QVariantMap details{{"DeviceName", name}};
        if (c.type)
            details.insert("DeviceType", c.type);
        ASSERT_EQ(user->addDevice(details), 0);
        EXPECT_EQ(user->addProfile(profile("p"), name), c.addResult);
        const auto profiles = user->profilesForDevice(name);
        EXPECT_EQ(profiles.has_value(), c.entity != nullptr);
        if (c.entity) {
            const QByteArray count = "SELECT COUNT(*) FROM \"" + QByteArray(c.entity) + "\"";
            EXPECT_GE(scalar(count.constData()), 1);
        }
    }
    // A device the user does not have counts as a keyboard, and has none.
    EXPECT_EQ(user->profilesForDevice("Nobody"), std::nullopt);
    EXPECT_EQ(user->addProfile(profile("p"), "Nobody"), CoreDataResultNotSaved);
}

TEST_F(UserProfiles, ProfilesAreUniquePerDeviceAndSortedBySequence)
{
    ASSERT_EQ(user->addDevice(device("Tolvane")), 0);
    ASSERT_EQ(user->addDevice(device("Varrow")), 0);
    EXPECT_EQ(user->addProfile(profile("b", 2), "Tolvane"), 0);
    EXPECT_EQ(user->addProfile(profile("a", 1), "Tolvane"), 0);
    EXPECT_EQ(user->addProfile(profile("a"), "Tolvane"), CoreDataResultExists);
    EXPECT_EQ(user->addProfile(profile("a"), "Varrow"), 0);
    EXPECT_EQ(user->addProfile(QVariantMap{{"ProfileName", "x"}}, "Tolvane"), CoreDataResultInvalid);
    EXPECT_EQ(uuidsOf(user->profilesForDevice("Tolvane")), (QStringList{"a", "b"}));
    EXPECT_EQ(postedCodes(), (std::vector<int>{0, 0, 9, 9, 9}));
    EXPECT_EQ(lastPosts[2].value("UUID"), "b");
    EXPECT_EQ(lastPosts[2].value("DeviceName"), "Tolvane");

    EXPECT_EQ(user->removeProfile("a", "Tolvane"), 0);
    EXPECT_EQ(uuidsOf(user->profilesForDevice("Varrow")), QStringList{"a"});
    EXPECT_EQ(user->removeProfile("a", "Tolvane"), CoreDataResultNotFound);
    EXPECT_EQ(postedCodes(), std::vector<int>{10});
}

TEST_F(UserProfiles, ReplacingTwoProfilesWithThreeAnnouncesEachThenTheDevice)
{
    ASSERT_EQ(user->addDevice(device("Tolvane")), 0);
    ASSERT_EQ(user->addProfile(profile("old1", 1), "Tolvane"), 0);
    ASSERT_EQ(user->addProfile(profile("old2", 2), "Tolvane"), 0);
    (void)postedCodes();

    EXPECT_EQ(user->updateProfiles({profile("n1", 1), profile("n2", 2), profile("n3", 3)}, "Tolvane"), 0);
    EXPECT_EQ(postedCodes(), (std::vector<int>{10, 10, 9, 9, 9, 11}));
    const QVariantMap &last = lastPosts.back();
    EXPECT_FALSE(last.contains("UUID"));
    EXPECT_EQ(last.value("DeviceName"), "Tolvane");
    EXPECT_EQ(last.value("Username"), "anna");
    EXPECT_EQ(uuidsOf(user->profilesForDevice("Tolvane")), (QStringList{"n1", "n2", "n3"}));
}

TEST_F(UserProfiles, AReplacementThatFailsKeepsTheOldProfilesAndAnnouncesNothing)
{
    ASSERT_EQ(user->addDevice(device("Tolvane")), 0);
    ASSERT_EQ(user->addProfile(profile("old1", 1), "Tolvane"), 0);
    ASSERT_EQ(user->addProfile(profile("old2", 2), "Tolvane"), 0);
    (void)postedCodes();
    struct Case
    {
        const char *what;
        QVariantList profiles;
        int expected;
    };
    const Case cases[] = {
        {"an empty list", {}, CoreDataResultNotSaved},
        {"a profile without UUID", {profile("n1"), QVariantMap{{"ProfileName", "x"}}, profile("n3")},
         CoreDataResultInvalid},
        {"a UUID twice", {profile("n1"), profile("n1")}, CoreDataResultExists},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(user->updateProfiles(c.profiles, "Tolvane"), c.expected);
        EXPECT_EQ(uuidsOf(user->profilesForDevice("Tolvane")), (QStringList{"old1", "old2"}));
        EXPECT_EQ(postedCodes(), std::vector<int>{});
    }
    // A failed save likewise.
    doomSaves("Profile", "UUID", "doomed");
    EXPECT_EQ(user->updateProfiles({profile("doomed")}, "Tolvane"), CoreDataResultNotSaved);
    EXPECT_EQ(uuidsOf(user->profilesForDevice("Tolvane")), (QStringList{"old1", "old2"}));
    EXPECT_EQ(postedCodes(), std::vector<int>{});
}

TEST_F(UserProfiles, SettingAProfileActiveUpdatesItOrAnswers6)
{
    ASSERT_EQ(user->addDevice(device("Tolvane")), 0);
    QVariantMap p = profile("p1");
    p.insert("StageDPI", QVariantList{QVariantMap{{"StageDPIX", 800}}, QVariantMap{{"StageDPIX", 1600}}});
    ASSERT_EQ(user->addProfile(p, "Tolvane"), 0);
    (void)postedCodes();
    EXPECT_EQ(user->setProfileActive(true, "p1", "Tolvane"), 0);
    const auto stored = user->profileWithUUID("p1", "Tolvane");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value("Active"), true);
    EXPECT_EQ(stored->value("StageDPI").toList().size(), 2); // the rest kept
    EXPECT_EQ(user->setProfileActive(true, "nope", "Tolvane"), CoreDataResultNotFound);
    EXPECT_EQ(postedCodes(), std::vector<int>{11});
}

// Joins to parents that the predicate needs may drop records without them;
// the others must keep such records.
TEST_F(UserProfiles, ARecordWithoutItsParentIsFoundWhereThePredicateAllowsIt)
{
    ASSERT_EQ(user->addDevice(device("Tolvane", "Keyboard")), 0);
    ASSERT_EQ(user->addProfile(profile("orphan"), "Tolvane"), 0);
    sql("UPDATE \"Profile\" SET \"device\" = NULL");
    struct Case
    {
        const char *what;
        QvPredicate predicate;
        bool found;
    };
    const Case cases[] = {
        {"the device's name is none", QvPredicate::equals("device.DeviceName", QVariant()), true},
        {"its name or the UUID",
         QvPredicate::equals("device.DeviceName", "Tolvane") || QvPredicate::equals("UUID", "orphan"), true},
        {"the user's name", QvPredicate::equals("device.user.Username", "anna"), false},
        {"the UUID and the device's name", QvPredicate::equals("UUID", "orphan")
             && QvPredicate::in("device.DeviceName", {"Tolvane"}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto ctx = context();
        ASSERT_NE(ctx, nullptr);
        QvEntityRecords found;
        EXPECT_EQ(engine()->getProfileWithPredicate(c.predicate, "Keyboard", found, ctx.get()) == CoreDataResultDone,
                  c.found);
    }
}

class UserReferences : public UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        ASSERT_EQ(user->addDevice(device("Tolvane", "Keyboard")), 0);
        ASSERT_EQ(user->addDevice(device("Varrow", "Keyboard")), 0);
        QVariantMap p1 = profile("p1");
        p1.insert("KeyList", QVariantList{assignment(1, "MACRO", "m1"), assignment(2, "MACRO", "m1"),
                                          assignment(3, "PROFILE", "p2"), assignment(4, "KEY", "k")});
        p1.insert("ButtonList", QVariantList{assignment(1, "MACRO", "m2")});
        p1.insert("Page", QVariantList{QVariantMap{
                              {"PageIndex", 0}, {"DKMList", QVariantList{assignment(1, "MACRO", "m3")}}}});
        p1.insert("Keymap",
                  QVariantMap{{"ActiveKeymap", 0},
                              {"KeymapItem", QVariantList{QVariantMap{
                                                 {"KeymapIndex", 0},
                                                 {"KeyList", QVariantList{assignment(1, "MACRO", "m4")}},
                                                 {"ButtonList", QVariantList{assignment(1, "MACRO", "m1"),
                                                                             assignment(2, "PROFILE", "p3")}}}}}});
        ASSERT_EQ(user->addProfile(p1, "Tolvane"), 0);
        QVariantMap p2 = profile("p2");
        p2.insert("KeyList", QVariantList{assignment(1, "MACRO", "m5")});
        ASSERT_EQ(user->addProfile(p2, "Tolvane"), 0);
        // The same profile UUID on another device: not asked for.
        QVariantMap other = profile("p1");
        other.insert("KeyList", QVariantList{assignment(1, "MACRO", "elsewhere")});
        ASSERT_EQ(user->addProfile(other, "Varrow"), 0);
    }
};

TEST_F(UserReferences, EachUsedMacroAndProfileIsListedOnce)
{
    const auto macros = user->macrosConnectedWithProfiles({"p1"}, "Tolvane");
    ASSERT_TRUE(macros);
    QStringList sorted = *macros;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{"m1", "m2", "m3", "m4"}));

    QStringList both = user->macrosConnectedWithProfiles({"p1", "p2"}, "Tolvane").value_or(QStringList());
    both.sort();
    EXPECT_EQ(both, (QStringList{"m1", "m2", "m3", "m4", "m5"}));

    QStringList profiles = user->profilesConnectedWithProfiles({"p1"}, "Tolvane").value_or(QStringList());
    profiles.sort();
    EXPECT_EQ(profiles, (QStringList{"p2", "p3"}));

    EXPECT_EQ(user->macrosConnectedWithProfiles({"p3"}, "Tolvane"), std::nullopt);
    EXPECT_EQ(user->macrosConnectedWithProfiles({}, "Tolvane"), std::nullopt);
    EXPECT_EQ(user->profilesConnectedWithProfiles({"p2"}, "Tolvane"), std::nullopt);
    EXPECT_EQ(user->macrosConnectedWithProfiles({"p1"}, "Varrow"), QStringList{"elsewhere"});
}

// The look-ups go from the named profiles through the indexes to their
// assignments; no table is read whole.
TEST_F(UserReferences, TheLookUpsAreServedByIndexes)
{
    const struct
    {
        const char *entity;
        const char *profile;
    } paths[] = {{"Key", "profile."},
                 {"Button", "profile."},
                 {"DKM", "dkmpage.profile."},
                 {"Key", "KeymapItem.Keymap.profile."},
                 {"Button", "KeymapItem.Keymap.profile."}};
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(storePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    for (const auto &path : paths) {
        SCOPED_TRACE(std::string(path.entity) + " through " + path.profile);
        const QString p = QLatin1String(path.profile);
        const QvPredicate predicate = QvPredicate::equals(p + "device.user.Username", "anna")
            && QvPredicate::equals(p + "device.DeviceName", "Tolvane")
            && QvPredicate::in(p + "UUID", {"p1", "p2"}) && QvPredicate::equals("Assignment", "MACRO");
        QvFetchQuery::Compiled compiled;
        const QvEntityInfo *entity = QvEntityModel::shared().entity(QString::fromLatin1(path.entity));
        ASSERT_NE(entity, nullptr);
        ASSERT_TRUE(QvFetchQuery::compile(*entity, predicate, compiled));
        sqlite3_stmt *stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + compiled.sql).constData(), -1, &stmt, nullptr),
                  SQLITE_OK);
        QStringList plan;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            plan << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3)));
        sqlite3_finalize(stmt);
        ASSERT_FALSE(plan.isEmpty());
        for (const QString &step : plan) {
            if (step.startsWith("USE TEMP B-TREE"))
                continue; // sorting the few rows found
            EXPECT_TRUE(step.startsWith("SEARCH")) << step.toStdString() << "\n" << plan.join('\n').toStdString();
        }
    }
    sqlite3_close(db);
}

} // namespace
} // namespace qv::test
