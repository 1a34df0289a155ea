// A device's setting list: entries unique by Name, the list saves that add
// all their entries or none, and the replacement that keeps the old entries
// when it fails. Nothing of it is announced.
#include "plugins/core-storage/tests/UserTestSupport.h"

namespace qv::test {
namespace {

class UserSettingLists : public UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        ASSERT_EQ(user->addDevice(device("Tolvane")), 0);
        ASSERT_EQ(user->addSettingList(entry("B"), "Tolvane"), 0);
        (void)postedCodes();
    }

    static QVariantMap entry(const QString &name)
    {
        return {{"Name", name}, {"Path", QStringLiteral("/cloud/") + name}, {"SaveTimestamp", "1700000000"}};
    }

    QStringList names()
    {
        QStringList found;
        for (const QVariant &e : user->settingListForDevice("Tolvane").value_or(QVariantList()))
            found << e.toMap().value("Name").toString();
        found.sort();
        return found;
    }
};

TEST_F(UserSettingLists, SavingAListAddsAllItsNewEntriesOrNone)
{
    struct Case
    {
        const char *what;
        QVariantList entries;
        const char *device;
        int expected;
        QStringList after;
    };
    const Case cases[] = {
        {"an empty list", {}, "Tolvane", CoreDataResultInvalid, {"B"}},
        {"entries without Name", {QVariantMap{{"Path", "x"}}, QVariantMap{}}, "Tolvane", CoreDataResultInvalid,
         {"B"}},
        {"a device the user does not have", {entry("A")}, "Nobody", CoreDataResultNotSaved, {"B"}},
        // Existing entries stay as they are, wherever they stand.
        {"new A, existing B", {entry("A"), entry("B")}, "Tolvane", 0, {"A", "B"}},
        {"existing B, new C, no Name", {entry("B"), entry("C"), QVariantMap{{"Path", "x"}}}, "Tolvane", 0,
         {"A", "B", "C"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(user->saveSettingList(c.entries, c.device), c.expected);
        EXPECT_EQ(names(), c.after);
    }
    // A refused entry stores none of the list, also when others came after it.
    doomSaves("SettingList", "Name", "doomed");
    EXPECT_EQ(user->saveSettingList({entry("D"), entry("doomed"), entry("E")}, "Tolvane"), CoreDataResultNotSaved);
    EXPECT_EQ(names(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(postedCodes(), std::vector<int>{});
}

TEST_F(UserSettingLists, ReplacingTheListIsAllOrNothing)
{
    ASSERT_EQ(user->addSettingList(entry("A"), "Tolvane"), 0);
    struct Case
    {
        const char *what;
        QVariantList entries;
        int expected;
        QStringList after;
    };
    const Case cases[] = {
        {"an empty list keeps the entries", {}, CoreDataResultNotSaved, {"A", "B"}},
        {"a Name twice", {entry("X"), entry("X")}, CoreDataResultExists, {"A", "B"}},
        {"an entry without Name", {entry("X"), QVariantMap{{"Path", "p"}}}, CoreDataResultInvalid, {"A", "B"}},
        {"a new list", {entry("X"), entry("Y")}, 0, {"X", "Y"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(user->updateSettingList(c.entries, "Tolvane"), c.expected);
        EXPECT_EQ(names(), c.after);
    }
}

TEST_F(UserSettingLists, OneEntryIsAddedUpdatedAndRemovedByItsExactName)
{
    EXPECT_EQ(user->addSettingList(entry("B"), "Tolvane"), CoreDataResultExists);
    EXPECT_EQ(user->addSettingList(QVariantMap{{"Path", "x"}}, "Tolvane"), CoreDataResultInvalid);
    EXPECT_EQ(user->updateSettingListWithName("B", QVariantMap{{"Path", "/new"}}, "Tolvane"), 0);
    EXPECT_EQ(user->settingListWithName("B", "Tolvane")->value("Path"), "/new");
    EXPECT_EQ(user->updateSettingListWithName("B", QVariant(), "Tolvane"), CoreDataResultNotSaved);
    EXPECT_EQ(user->updateSettingListWithName("Z", QVariantMap{}, "Tolvane"), CoreDataResultNotFound);
    EXPECT_EQ(user->removeSettingList("?", "Tolvane"), CoreDataResultNotFound);
    EXPECT_EQ(user->removeSettingList("B", "Tolvane"), 0);
    EXPECT_EQ(user->settingListForDevice("Tolvane"), std::nullopt);
    EXPECT_EQ(postedCodes(), std::vector<int>{});
}

} // namespace
} // namespace qv::test
