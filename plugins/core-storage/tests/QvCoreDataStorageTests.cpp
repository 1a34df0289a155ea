// The storage object within one process: users and the active user, the
// cached user objects, the local user, component groups, and what it
// announces (and never hears back) of its own changes.
#include "plugins/core-storage/tests/StorageTestSupport.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataUser.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataInterface.h"

namespace qv::test {
namespace {

using Storage = StorageTest;

QVariantMap groupNamed(const QString &name, const QString &version = QStringLiteral("1.0"))
{
    return {{QStringLiteral("Name"), name},
            {QStringLiteral("Version"), version},
            {QStringLiteral("component"),
             QVariantList{QVariantMap{{QStringLiteral("BundleID"), QStringLiteral("com.quorvikhub.") + name},
                                      {QStringLiteral("Name"), name},
                                      {QStringLiteral("Version"), version}}}}};
}

TEST_F(Storage, AnEmptyStoreHasNoUsersNoActiveUserAndNoGroups)
{
    EXPECT_EQ(storage->getUsernames(), QStringList());
    EXPECT_EQ(storage->getActiveUser(), std::nullopt);
    EXPECT_EQ(storage->getActiveUserObject(), nullptr);
    EXPECT_EQ(storage->getLocalUserObject(), nullptr);
    EXPECT_EQ(storage->componentGroups(), std::nullopt); // none, not an empty array
}

TEST_F(Storage, CreatingAndRemovingUsersAnswersTheirCodes)
{
    struct Case
    {
        const char *step;
        std::function<int()> run;
        int expected;
    };
    const Case cases[] = {
        {"create without a name", [&] { return storage->createNewUser(QString()); }, CoreDataResultNoPredicate},
        {"create with an empty name", [&] { return storage->createNewUser(QLatin1String("")); },
         CoreDataResultNoPredicate},
        {"create anna", [&] { return storage->createNewUser("anna"); }, CoreDataResultDone},
        {"create anna again", [&] { return storage->createNewUser("anna"); }, CoreDataResultExists},
        {"create a*", [&] { return storage->createNewUser("a*"); }, CoreDataResultDone},
        {"create ben", [&] { return storage->createNewUser("ben"); }, CoreDataResultDone},
        {"remove without a name", [&] { return storage->removeUser(QString()); }, CoreDataResultNoPredicate},
        {"remove a user nobody has", [&] { return storage->removeUser("carl"); }, CoreDataResultNotFound},
        {"remove b? (a pattern is only a name)", [&] { return storage->removeUser("b?"); }, CoreDataResultNotFound},
        {"remove a* (only that very name)", [&] { return storage->removeUser("a*"); }, CoreDataResultDone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(c.run(), c.expected);
    }
    EXPECT_EQ(storage->getUsernames(), (QStringList{"anna", "ben"}));
    // A new user is never active.
    EXPECT_EQ(storage->getActiveUser(), std::nullopt);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"User\""), 2);
}

TEST_F(Storage, SwitchingUsersLeavesAtMostTheNamedOneActive)
{
    ASSERT_EQ(storage->createNewUser("anna"), 0);
    ASSERT_EQ(storage->createNewUser("ben"), 0);
    struct Case
    {
        QString name;
        int expected;
        std::optional<QString> activeAfter;
    };
    const Case cases[] = {
        {"anna", CoreDataResultDone, QString("anna")},
        {"nobody", CoreDataResultNotFound, QString("anna")}, // nothing changes
        {"ben", CoreDataResultDone, QString("ben")},
        {"ben", CoreDataResultDone, QString("ben")},
        {"b*", CoreDataResultNotFound, QString("ben")},
        {QLatin1String(""), CoreDataResultDone, std::nullopt},
        {"anna", CoreDataResultDone, QString("anna")},
        {QString(), CoreDataResultDone, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.isNull() ? "none" : c.name.toStdString());
        EXPECT_EQ(storage->switchToUser(c.name), c.expected);
        EXPECT_EQ(storage->getActiveUser(), c.activeAfter);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"User\" WHERE \"IsActive\""), c.activeAfter ? 1 : 0);
    }
}

TEST_F(Storage, TheUserObjectIsCachedWhileItsUserStaysActive)
{
    ASSERT_EQ(storage->createNewUser("anna"), 0);
    ASSERT_EQ(storage->createNewUser("ben"), 0);
    ASSERT_EQ(storage->switchToUser("anna"), 0);

    const auto anna = storage->getActiveUserObject();
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->username(), "anna");
    EXPECT_EQ(storage->getActiveUserObject(), anna);

    // Switching to the active user again keeps the object valid.
    ASSERT_EQ(storage->switchToUser("anna"), 0);
    EXPECT_TRUE(anna->isValid());
    EXPECT_EQ(storage->getActiveUserObject(), anna);

    ASSERT_EQ(storage->switchToUser("ben"), 0);
    EXPECT_FALSE(anna->isValid());
    const auto ben = storage->getActiveUserObject();
    ASSERT_NE(ben, nullptr);
    EXPECT_NE(ben, anna);
    EXPECT_EQ(ben->username(), "ben");

    // Leaving no user active: none, and the cached object is retired.
    ASSERT_EQ(storage->switchToUser(QString()), 0);
    EXPECT_EQ(storage->getActiveUserObject(), nullptr);
    EXPECT_FALSE(ben->isValid());

    // An invalid object stays so, also when its user is active again.
    ASSERT_EQ(storage->switchToUser("ben"), 0);
    EXPECT_FALSE(ben->isValid());
    const auto benAgain = storage->getActiveUserObject();
    ASSERT_NE(benAgain, nullptr);
    EXPECT_NE(benAgain, ben);
    EXPECT_TRUE(benAgain->isValid());
}

TEST_F(Storage, RemovingTheActiveUserRetiresItsObjectAndLeavesNoneActive)
{
    ASSERT_EQ(storage->createNewUser("anna"), 0);
    ASSERT_EQ(storage->switchToUser("anna"), 0);
    const auto anna = storage->getActiveUserObject();
    ASSERT_NE(anna, nullptr);
    ASSERT_EQ(storage->removeUser("anna"), 0);
    EXPECT_FALSE(anna->isValid());
    EXPECT_EQ(storage->getActiveUser(), std::nullopt);
    EXPECT_EQ(storage->getActiveUserObject(), nullptr);
}

TEST_F(Storage, GivingBackAUserObjectAlwaysAnswersSix)
{
    ASSERT_EQ(storage->createNewUser("anna"), 0);
    ASSERT_EQ(storage->switchToUser("anna"), 0);
    const auto cached = storage->getActiveUserObject();
    ASSERT_NE(cached, nullptr);

    EXPECT_EQ(storage->deleteUserObject(nullptr), CoreDataResultNotFound);
    EXPECT_EQ(storage->deleteUserObject(cached), CoreDataResultNotFound);
    // The client's reference still works; the storage object makes a new one.
    EXPECT_TRUE(cached->isValid());
    const auto fresh = storage->getActiveUserObject();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, cached);
    EXPECT_EQ(storage->deleteUserObject(cached), CoreDataResultNotFound); // no longer the cached one
    EXPECT_EQ(storage->getActiveUserObject(), fresh);
}

TEST_F(Storage, TheDelegateIsHandedToTheUserObject)
{
    ASSERT_EQ(storage->createNewUser("anna"), 0);
    ASSERT_EQ(storage->switchToUser("anna"), 0);
    auto user = std::static_pointer_cast<QvCoreDataUser>(storage->getActiveUserObject());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->delegate(), recorder.get());
    ChangeRecorder other;
    storage->setDelegate(&other);
    EXPECT_EQ(user->delegate(), &other);
    storage->setDelegate(nullptr);
    EXPECT_EQ(user->delegate(), nullptr);
}

TEST_F(Storage, TheLocalUserKeepsItsDevicesWhenItTakesAnotherName)
{
    struct Case
    {
        const char *step;
        std::function<int()> run;
        int expected;
    };
    const Case cases[] = {
        {"create without a name", [&] { return storage->createNewLocalUser(QString()); }, CoreDataResultNoPredicate},
        {"create with an empty name", [&] { return storage->createNewLocalUser(QLatin1String("")); },
         CoreDataResultNoPredicate},
        {"create anna", [&] { return storage->createNewLocalUser("anna"); }, CoreDataResultDone},
        {"create anna again", [&] { return storage->createNewLocalUser("anna"); }, CoreDataResultExists},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(c.run(), c.expected);
    }

    const auto anna = storage->getLocalUserObject();
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->username(), "anna");
    EXPECT_EQ(storage->getLocalUserObject(), anna);
    ASSERT_EQ(anna->addDevice(device("Tolvane", "Mouse", 0x1234)), 0);
    const QVariantMap calibration{{"Enabled", true}, {"LiftOff", qint64(2)}, {"Type", qint64(1)}};
    ASSERT_EQ(anna->updateCalibrationListWithDetails(calibration, "Tolvane"), 0);

    // The active user changed: the one local user now bears the new name.
    ASSERT_EQ(storage->createNewLocalUser("ben"), CoreDataResultDone);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"LocalUser\""), 1);
    EXPECT_FALSE(anna->isValid());
    const auto ben = storage->getLocalUserObject();
    ASSERT_NE(ben, nullptr);
    EXPECT_EQ(ben->username(), "ben");
    const auto devices = ben->devices();
    ASSERT_TRUE(devices.has_value());
    ASSERT_EQ(devices->size(), 1);
    EXPECT_EQ(devices->first().toMap().value("DeviceName"), "Tolvane");
    const auto kept = ben->calibrationListForDevice("Tolvane");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->value("LiftOff").toLongLong(), 2);
    EXPECT_EQ(kept->value("Enabled"), true);
}

TEST_F(Storage, RemovingTheLocalUserAnswersItsCodes)
{
    ASSERT_EQ(storage->createNewLocalUser("anna"), 0);
    const auto anna = storage->getLocalUserObject();
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(storage->removeLocalUser(QString()), CoreDataResultNoPredicate);
    EXPECT_EQ(storage->removeLocalUser("a*"), CoreDataResultNotFound);
    EXPECT_EQ(storage->removeLocalUser("anna"), CoreDataResultDone);
    EXPECT_EQ(storage->removeLocalUser("anna"), CoreDataResultNotFound);
    EXPECT_EQ(storage->getLocalUserObject(), nullptr);
    EXPECT_FALSE(anna->isValid());
    EXPECT_EQ(storage->deleteLocalUserObject(anna), CoreDataResultNotFound);
    EXPECT_EQ(storage->deleteLocalUserObject(nullptr), CoreDataResultNotFound);
}

TEST_F(Storage, ComponentGroupsAnswerTheirCodes)
{
    struct Case
    {
        const char *step;
        std::function<int()> run;
        int expected;
    };
    const Case cases[] = {
        {"add without details", [&] { return storage->addComponentGroup(QVariant()); }, CoreDataResultInvalid},
        {"add without a name", [&] { return storage->addComponentGroup(QVariantMap{{"Version", "1"}}); },
         CoreDataResultInvalid},
        {"add a name that is no text", [&] { return storage->addComponentGroup(QVariantMap{{"Name", 7}}); },
         CoreDataResultInvalid},
        {"add Drivers", [&] { return storage->addComponentGroup(groupNamed("Drivers")); }, CoreDataResultDone},
        {"add Drivers again", [&] { return storage->addComponentGroup(groupNamed("Drivers", "2.0")); },
         CoreDataResultExists},
        {"add Plugins", [&] { return storage->addComponentGroup(groupNamed("Plugins")); }, CoreDataResultDone},
        {"update without details", [&] { return storage->updateComponentGroupWithName("Drivers", QVariant()); },
         CoreDataResultNotSaved},
        {"update a group nobody has",
         [&] { return storage->updateComponentGroupWithName("Tools", groupNamed("Tools")); }, CoreDataResultNotFound},
        {"update D* (a pattern is only a name)",
         [&] { return storage->updateComponentGroupWithName("D*", groupNamed("Drivers", "9")); },
         CoreDataResultNotFound},
        {"update Drivers",
         [&] { return storage->updateComponentGroupWithName("Drivers", groupNamed("Drivers", "3.0")); },
         CoreDataResultDone},
        {"remove a group nobody has", [&] { return storage->removeGroupWithName("Tools"); }, CoreDataResultNotFound},
        {"remove Plugins", [&] { return storage->removeGroupWithName("Plugins"); }, CoreDataResultDone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(c.run(), c.expected);
    }
    const auto groups = storage->componentGroups();
    ASSERT_TRUE(groups.has_value());
    ASSERT_EQ(groups->size(), 1);
    EXPECT_EQ(normalised(groups->first()), normalised(groupNamed("Drivers", "3.0")));
}

TEST_F(Storage, OwnChangesAreAnnouncedButNeverComeBack)
{
    NotificationListener listener;
    ASSERT_TRUE(listener.settle());
    ASSERT_EQ(storage->createNewUser("anna"), 0);
    ASSERT_EQ(storage->switchToUser("anna"), 0);
    ASSERT_EQ(storage->switchToUser(QString()), 0);
    storage->startBatchUpdateForDevice(QLatin1String("")); // the device-less data
    storage->endBatchUpdateForDevice("Tolvane");
    ASSERT_EQ(storage->removeUser("anna"), 0);
    ASSERT_TRUE(spinUntil([&] { return listener.heard.size() == 6; }));

    const qint64 pid = QCoreApplication::applicationPid();
    const QString own = DistributedNotificationCenter::defaultCenter().uniqueName();
    const QVariantMap expected[] = {
        {{"change key", 6}, {"Username", "anna"}},
        {{"change key", 8}, {"Username", "anna"}},
        {{"change key", 8}, {"Username", ""}},
        {{"change key", 12}, {"DeviceName", ""}},
        {{"change key", 13}, {"DeviceName", "Tolvane"}},
        {{"change key", 7}, {"Username", "anna"}},
    };
    ASSERT_EQ(listener.heard.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        QVariantMap withPid = expected[i];
        withPid.insert("process id", pid);
        EXPECT_EQ(normalised(listener.heard[i].userInfo), normalised(withPid));
        EXPECT_EQ(listener.heard[i].sender, own);
    }
    // Heard by this process's observer too, and passed to no delegate.
    EXPECT_TRUE(recorder->received.empty());
}

TEST_F(Storage, FailuresAnnounceNothing)
{
    ASSERT_EQ(storage->createNewUser("anna"), 0);
    ASSERT_EQ(storage->switchToUser("anna"), 0);
    NotificationListener listener;
    ASSERT_TRUE(listener.settle());
    doomUserSaves();
    struct Case
    {
        const char *step;
        std::function<int()> run;
        int expected;
    };
    const Case cases[] = {
        {"create an existing user", [&] { return storage->createNewUser("anna"); }, CoreDataResultExists},
        {"switch to a user nobody has", [&] { return storage->switchToUser("nobody"); }, CoreDataResultNotFound},
        {"remove a user nobody has", [&] { return storage->removeUser("nobody"); }, CoreDataResultNotFound},
        {"create a user whose save fails", [&] { return storage->createNewUser("doomed"); }, CoreDataResultNotSaved},
        {"local users are never announced", [&] { return storage->createNewLocalUser("anna"); }, CoreDataResultDone},
        {"nor component groups", [&] { return storage->addComponentGroup(groupNamed("Drivers")); },
         CoreDataResultDone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(c.run(), c.expected);
    }
    EXPECT_EQ(storage->getUsernames(), QStringList{"anna"});
    EXPECT_EQ(storage->getActiveUser(), QString("anna"));

    ASSERT_EQ(storage->createNewUser("marker"), 0);
    ASSERT_TRUE(listener.waitForMarker("marker"));
    ASSERT_EQ(listener.heard.size(), 1u);
}

TEST_F(Storage, ASwitchWhoseSaveFailsChangesNothing)
{
    ASSERT_EQ(storage->createNewUser("anna"), 0);
    ASSERT_EQ(storage->createNewUser("doomed"), 0);
    ASSERT_EQ(storage->switchToUser("anna"), 0);
    const auto anna = storage->getActiveUserObject();
    ASSERT_NE(anna, nullptr);
    NotificationListener listener;
    ASSERT_TRUE(listener.settle());
    doomUserSaves();

    EXPECT_EQ(storage->switchToUser("doomed"), CoreDataResultNotSaved);
    EXPECT_EQ(storage->getActiveUser(), QString("anna"));
    EXPECT_TRUE(anna->isValid());
    EXPECT_EQ(storage->getActiveUserObject(), anna);

    ASSERT_EQ(storage->createNewUser("marker"), 0);
    ASSERT_TRUE(listener.waitForMarker("marker"));
    EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(Storage, TheStorageObjectStopsObservingWhenDestroyed)
{
    // A storage object made and dropped leaves no observer that could call
    // into it: a later notification reaches only the live one.
    auto second = QvCoreDataStorage::create(engine());
    ASSERT_NE(second, nullptr);
    second.reset();
    NotificationListener listener;
    ASSERT_TRUE(listener.settle());
    ASSERT_EQ(storage->createNewUser("marker"), 0);
    EXPECT_TRUE(listener.waitForMarker("marker"));
}

TEST(CoreDataInterface, TheSharedStorageObjectIsMadeOnceUntilDeleted)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const bool hadRoot = qEnvironmentVariableIsSet("QV_SHARED_SUPPORT_DIR");
    const QByteArray saved = qgetenv("QV_SHARED_SUPPORT_DIR");
    qputenv("QV_SHARED_SUPPORT_DIR", root.path().toLocal8Bit());

    QvCoreDataInterface principal;
    const auto first = principal.sharedQvCoreDataStorage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QvCoreDataInterface().sharedQvCoreDataStorage(), first);
    QvCoreDataInterface::deleteSharedObject();
    const auto second = principal.sharedQvCoreDataStorage();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The dropped one still serves whoever holds it.
    EXPECT_EQ(first->getUsernames(), QStringList());
    QvCoreDataInterface::deleteSharedObject();

    if (hadRoot)
        qputenv("QV_SHARED_SUPPORT_DIR", saved);
    else
        qunsetenv("QV_SHARED_SUPPORT_DIR");
}

} // namespace
} // namespace qv::test
