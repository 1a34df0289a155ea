#pragma once
// Support of the user object tests: a storage object with an active user
// "anna" and her object, records written straight through the primitives
// (for states the services refuse to make), the change codes this process
// posted, and saves made to fail at commit.
#include "plugins/core-storage/tests/StorageTestSupport.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataUser.h"

namespace qv::test {

class UserTest : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        ASSERT_EQ(storage->createNewUser("anna"), 0);
        ASSERT_EQ(storage->createNewUser("ben"), 0);
        ASSERT_EQ(storage->switchToUser("anna"), 0);
        user = std::static_pointer_cast<QvCoreDataUser>(storage->getActiveUserObject());
        ASSERT_NE(user, nullptr);
        listener = std::make_unique<NotificationListener>(); // on the test's own bus
        ASSERT_TRUE(listener->listening());
        ASSERT_TRUE(listener->settle());
    }

    void TearDown() override
    {
        user.reset();
        listener.reset();
        StorageTest::TearDown();
    }

    static QVariantMap device(const QString &name, const QString &type = QStringLiteral("Mouse"))
    {
        return {{"DeviceName", name}, {"DeviceType", type}, {"PID", 0x1a2b}, {"VID", 0x3c4d}};
    }
    static QVariantMap profile(const QString &uuid, int sequence = 0)
    {
        return {{"UUID", uuid}, {"ProfileName", QStringLiteral("P ") + uuid}, {"Sequence", sequence}};
    }
    static QVariantMap macro(const QString &uuid, int sequence = 0)
    {
        return {{"UUID", uuid}, {"MacroName", QStringLiteral("M ") + uuid}, {"Sequence", sequence}};
    }

    // The change codes this process posted since the last call (or since
    // set-up), in order, waited for through a marker.
    std::vector<int> postedCodes()
    {
        const QString marker = QUuid::createUuid().toString(QUuid::WithoutBraces);
        std::vector<int> codes;
        if (!QvCoreDataChangeNotification::post(QvCoreDataChangeNotification::changes(
                CoreDataChangeUserCreated, {{kCoreDataUsernameKey, marker}}))
            || !listener->waitForMarker(marker))
            return {-1};
        lastPosts.clear();
        for (const Notification &n : listener->heard) {
            if (n.userInfo.value(kCoreDataUsernameKey).toString() == marker)
                break;
            codes.push_back(changeKeyOf(n));
            lastPosts.push_back(n.userInfo);
        }
        listener->heard.clear();
        return codes;
    }

    // Every later save that leaves a row of `table` whose `column` is
    // `value` fails at commit, after the operation's own steps succeeded.
    void doomSaves(const char *table, const char *column, const char *value)
    {
        const QByteArray t(table), c(column), v(value);
        const QByteArray statement = "CREATE TABLE IF NOT EXISTS \"doom\" (\"x\" INTEGER REFERENCES \"User\" (\"_pk\")"
                                     " DEFERRABLE INITIALLY DEFERRED);"
                                     "CREATE TRIGGER \"doom_" + t + "\" AFTER INSERT ON \"" + t + "\" WHEN NEW.\"" + c
            + "\" = '" + v + "' BEGIN INSERT INTO \"doom\" VALUES (987654); END;";
        sql(statement.constData());
    }

    std::shared_ptr<QvCoreDataUser> user;
    std::unique_ptr<NotificationListener> listener;
    std::vector<QVariantMap> lastPosts; // user info of what postedCodes() returned
};

} // namespace qv::test
