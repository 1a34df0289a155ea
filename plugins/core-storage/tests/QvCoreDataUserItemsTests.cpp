// The user object's macros, inter-device functions and devices: codes,
// exact matching, what is announced, what an invalid object does, and that
// a failed save answers 3 and announces nothing. Also the user status.
#include "plugins/core-storage/tests/UserTestSupport.h"

namespace qv::test {
namespace {

using UserItems = UserTest;

TEST_F(UserItems, MacroOperationsAnswerTheirCodesAndAnnounceOnlyWhatWasSaved)
{
    struct Case
    {
        const char *step;
        std::function<int()> run;
        int expected;
        std::vector<int> announced;
    };
    const Case cases[] = {
        {"add m1", [&] { return user->addMacro(macro("m1", 2)); }, 0, {CoreDataChangeMacroAdded}},
        {"add m1 again", [&] { return user->addMacro(macro("m1")); }, CoreDataResultExists, {}},
        {"add without UUID", [&] { return user->addMacro(QVariantMap{{"MacroName", "x"}}); }, CoreDataResultInvalid,
         {}},
        {"add no details", [&] { return user->addMacro(QVariant()); }, CoreDataResultInvalid, {}},
        {"add m*", [&] { return user->addMacro(macro("m*", 1)); }, 0, {CoreDataChangeMacroAdded}},
        {"update m1", [&] { return user->updateMacroWithUUID("m1", QVariantMap{{"MacroName", "renamed"}}); }, 0,
         {CoreDataChangeMacroUpdated}},
        {"update without details", [&] { return user->updateMacroWithUUID("m1", QVariant()); },
         CoreDataResultNotSaved, {}},
        {"update one nobody has", [&] { return user->updateMacroWithUUID("zz", QVariantMap{}); },
         CoreDataResultNotFound, {}},
        {"remove m? (no wildcard)", [&] { return user->removeMacro("m?"); }, CoreDataResultNotFound, {}},
        {"remove m*", [&] { return user->removeMacro("m*"); }, 0, {CoreDataChangeMacroRemoved}},
        {"remove m* again", [&] { return user->removeMacro("m*"); }, CoreDataResultNotFound, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(c.run(), c.expected);
        EXPECT_EQ(postedCodes(), c.announced);
    }
    const auto macros = user->macros();
    ASSERT_TRUE(macros);
    ASSERT_EQ(macros->size(), 1);
    EXPECT_EQ(macros->first().toMap().value("MacroName"), "renamed");
}

TEST_F(UserItems, AnnouncementsCarryTheUserAndTheItemKey)
{
    ASSERT_EQ(user->addDevice(device("Tolvane")), 0);
    ASSERT_EQ(user->addInterDeviceFunction(QVariantMap{{"UUID", "f1"}, {"InterDeviceName", "Swap"}}), 0);
    ASSERT_EQ(user->updateDeviceWithName("Tolvane", QVariantMap{{"PID", 7}}), 0);
    ASSERT_EQ(user->removeInterDeviceFunction("f1"), 0);
    ASSERT_EQ(user->removeDeviceWithName("Tolvane"), 0);
    ASSERT_EQ(postedCodes(), (std::vector<int>{0, 14, 2, 15, 1}));
    const QVariantMap keys[] = {
        {{"Username", "anna"}, {"DeviceName", "Tolvane"}},
        {{"Username", "anna"}, {"UUID", "f1"}},
        {{"Username", "anna"}, {"DeviceName", "Tolvane"}},
        {{"Username", "anna"}, {"UUID", "f1"}},
        {{"Username", "anna"}, {"DeviceName", "Tolvane"}},
    };
    for (size_t i = 0; i < std::size(keys); ++i) {
        QVariantMap got = lastPosts[i];
        got.remove("change key");
        got.remove("process id");
        EXPECT_EQ(got, keys[i]) << i;
    }
}

TEST_F(UserItems, AnUpdateMatchingTwoMacrosChangesNeitherAndAnswers6)
{
    // Two macros of one UUID, as an older store may hold them.
    ASSERT_EQ(write([&](QvCoreDataContext &c) {
                  const int a = engine()->addMacroWithDetails(macro("dup"), "anna", &c);
                  return a ? a : engine()->addMacroWithDetails(macro("dup"), "anna", &c);
              }),
              0);
    EXPECT_EQ(user->updateMacroWithUUID("dup", QVariantMap{{"MacroName", "changed"}}), CoreDataResultNotFound);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Macro\" WHERE \"MacroName\" = 'changed'"), 0);
    EXPECT_EQ(postedCodes(), std::vector<int>{});
}

TEST_F(UserItems, ItemsBelongToTheirUserOnly)
{
    ASSERT_EQ(user->addMacro(macro("shared")), 0);
    ASSERT_EQ(user->addDevice(device("Tolvane")), 0);
    ASSERT_EQ(storage->switchToUser("ben"), 0);
    const auto ben = storage->getActiveUserObject();
    ASSERT_NE(ben, nullptr);
    EXPECT_EQ(ben->macros(), std::nullopt);
    EXPECT_EQ(ben->deviceWithName("Tolvane"), std::nullopt);
    EXPECT_EQ(ben->addMacro(macro("shared")), 0); // unique per user only
    EXPECT_EQ(ben->removeDeviceWithName("Tolvane"), CoreDataResultNotFound);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Macro\""), 2);
}

TEST_F(UserItems, MacrosComeSortedBySequenceAndNoneWhenThereAreNone)
{
    EXPECT_EQ(user->macros(), std::nullopt); // none, not an empty list
    ASSERT_EQ(user->addMacro(macro("c", 3)), 0);
    ASSERT_EQ(user->addMacro(macro("a", 1)), 0);
    ASSERT_EQ(user->addMacro(macro("b", 2)), 0);
    const auto macros = user->macros();
    ASSERT_TRUE(macros);
    QStringList order;
    for (const QVariant &m : *macros)
        order << m.toMap().value("UUID").toString();
    EXPECT_EQ(order, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(user->macroWithUUID("b")->value("Sequence").toInt(), 2);
    EXPECT_EQ(user->macroWithUUID("B"), std::nullopt);
}

TEST_F(UserItems, AnInvalidObjectRefusesEverythingAndTouchesNothing)
{
    ASSERT_EQ(user->addMacro(macro("m1")), 0);
    ASSERT_EQ(user->addDevice(device("Tolvane")), 0);
    (void)postedCodes();
    user->invalidate();
    EXPECT_EQ(user->macros(), std::nullopt);
    EXPECT_EQ(user->macroWithUUID("m1"), std::nullopt);
    EXPECT_EQ(user->devices(), std::nullopt);
    EXPECT_EQ(user->addMacro(macro("m2")), CoreDataResultInvalid);
    EXPECT_EQ(user->removeMacro("m1"), CoreDataResultInvalid);
    EXPECT_EQ(user->updateMacroWithUUID("m1", QVariantMap{}), CoreDataResultNotSaved);
    EXPECT_EQ(user->updateDeviceWithName("Tolvane", QVariantMap{}), CoreDataResultNotSaved);
    EXPECT_EQ(user->setProfileActive(true, "p", "Tolvane"), CoreDataResultNotSaved);
    EXPECT_EQ(user->updateProfiles({profile("p")}, "Tolvane"), CoreDataResultNotSaved);
    EXPECT_EQ(user->macrosConnectedWithProfiles({"p"}, "Tolvane"), std::nullopt);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Macro\""), 1);
    EXPECT_EQ(postedCodes(), std::vector<int>{});
}

TEST_F(UserItems, AFailedSaveAnswers3AndAnnouncesNothing)
{
    doomSaves("Macro", "UUID", "doomed");
    EXPECT_EQ(user->addMacro(macro("doomed")), CoreDataResultNotSaved);
    EXPECT_EQ(user->macroWithUUID("doomed"), std::nullopt);
    EXPECT_EQ(postedCodes(), std::vector<int>{});
}

TEST_F(UserItems, TheStatusIsKeptOnTheUserRecord)
{
    EXPECT_EQ(user->getStatus(), 0);
    ASSERT_EQ(user->addDevice(device("Tolvane")), 0);
    user->setStatus(2);
    EXPECT_EQ(user->getStatus(), 2);
    EXPECT_TRUE(user->deviceWithName("Tolvane")); // the devices stay as they were
    EXPECT_EQ(user->getDeviceTypeForDevice("Tolvane"), QString("Mouse"));
    EXPECT_EQ(user->getDeviceTypeForDevice("Nobody"), std::nullopt);
    EXPECT_EQ(postedCodes(), std::vector<int>{0}); // the status is not announced
    ASSERT_EQ(storage->removeUser("anna"), 0);
    EXPECT_EQ(user->getStatus(), 1);
}

} // namespace
} // namespace qv::test
