// Two processes on one store: a change made in one reaches the other's
// delegate after that process reloaded, and never its poster; other
// processes' user switches retire the cached user object. The other process
// reaches the store through the QvCoreStorage bundle.
#include "plugins/core-storage/tests/BundleTestSupport.h"
#include "plugins/core-storage/tests/StorageTestSupport.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataUser.h"

#include "platform/foundation/PropertyList.h"

#include <QProcess>

#include <deque>

namespace qv::test {
namespace {

// The StoragePeer program: commands in, answers and its delegate's changes out.
class Peer
{
public:
    Peer()
    {
        _process.setProgram(QStringLiteral(QV_PEER_DIR "/StoragePeer"));
        _process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        _process.start();
    }
    ~Peer()
    {
        if (_process.state() != QProcess::NotRunning) {
            _process.write("quit\n");
            _process.closeWriteChannel();
            if (!_process.waitForFinished(kWaitMs))
                _process.kill();
        }
    }
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;

    bool ready() { return nextAnswer() == QLatin1String("ready"); }

    // Sends a command and waits for its answer line.
    QString request(const QString &command)
    {
        _process.write(command.toUtf8() + '\n');
        return nextAnswer();
    }

    // Waits until the delegate has printed `count` changes.
    bool waitForChanges(size_t count)
    {
        return spinUntil([&] {
            pump();
            return changes.size() >= count;
        });
    }

    std::vector<QString> changes; // "change ..." lines, in order

private:
    void pump()
    {
        while (_process.canReadLine()) {
            const QString line = QString::fromUtf8(_process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("change ")))
                changes.push_back(line);
            else
                _answers.push_back(line);
        }
    }

    // Runs the event loop while waiting, so this process hears its changes.
    QString nextAnswer()
    {
        const bool got = spinUntil([&] {
            pump();
            return !_answers.empty() || _process.state() == QProcess::NotRunning;
        });
        if (!got || _answers.empty())
            return QStringLiteral("<no answer>");
        const QString line = _answers.front();
        _answers.pop_front();
        return line;
    }

    QProcess _process;
    std::deque<QString> _answers;
};

class StorageProcess : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        ASSERT_TRUE(DistributedNotificationCenter::defaultCenter().isConnected());
        ASSERT_TRUE(installBundle(rootPath()));
    }

    bool waitForReceived(size_t count)
    {
        return spinUntil([&] { return recorder->received.size() >= count; });
    }

    static QString postCommand(const QVariantMap &userInfo)
    {
        return QStringLiteral("post ") + QString::fromLatin1(PropertyList::toBinary(userInfo).toBase64());
    }
};

TEST_F(StorageProcess, ACreatedUserReachesTheOtherProcessAfterItsReloadAndNeverThePoster)
{
    Peer peer;
    ASSERT_TRUE(peer.ready());
    EXPECT_EQ(peer.request("create bob"), "result 0");

    ASSERT_TRUE(waitForReceived(1));
    const ChangeRecorder::Change &created = recorder->received.front();
    EXPECT_EQ(created.code, CoreDataChangeUserCreated);
    EXPECT_EQ(created.changes.value("Username"), "bob");
    EXPECT_EQ(created.changes.value("change key").toInt(), 6);
    EXPECT_TRUE(created.changes.contains("process id"));
    EXPECT_EQ(created.usernames, QStringList{"bob"}); // reloaded before the call

    // This process's change reaches the peer; the peer's own came first on
    // the bus, so had it been passed back it would stand before this one.
    ASSERT_EQ(storage->createNewUser("ack"), 0);
    ASSERT_TRUE(peer.waitForChanges(1));
    EXPECT_EQ(peer.changes.front(), "change 6 ack users=bob,ack active=none");

    // Likewise this process was not told of "ack" before hearing "zed".
    EXPECT_EQ(peer.request("create zed"), "result 0");
    ASSERT_TRUE(waitForReceived(2));
    ASSERT_EQ(recorder->received.size(), 2u);
    EXPECT_EQ(recorder->received[1].changes.value("Username"), "zed");
    EXPECT_EQ(peer.changes.size(), 1u);
}

TEST_F(StorageProcess, AnotherProcessSwitchingUsersRetiresTheCachedUserObject)
{
    ASSERT_EQ(storage->createNewUser("anna"), 0);
    ASSERT_EQ(storage->createNewUser("bob"), 0);
    ASSERT_EQ(storage->switchToUser("bob"), 0);
    const auto bob = std::static_pointer_cast<QvCoreDataUser>(storage->getActiveUserObject());
    ASSERT_NE(bob, nullptr);

    Peer peer;
    ASSERT_TRUE(peer.ready());
    EXPECT_EQ(peer.request("active"), "active bob");
    EXPECT_EQ(peer.request("switch anna"), "result 0");
    ASSERT_TRUE(waitForReceived(1));
    EXPECT_EQ(recorder->received[0].code, CoreDataChangeActiveUserSwitched);
    EXPECT_EQ(recorder->received[0].changes.value("Username"), "anna");
    EXPECT_FALSE(bob->isMarkedValid()); // by the observer, before any check of its own
    const auto anna = storage->getActiveUserObject();
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->username(), "anna");

    // No user: change 8 with an empty "Username", and no active user after.
    EXPECT_EQ(peer.request("switch"), "result 0");
    ASSERT_TRUE(waitForReceived(2));
    const ChangeRecorder::Change &none = recorder->received[1];
    EXPECT_EQ(none.code, CoreDataChangeActiveUserSwitched);
    ASSERT_TRUE(none.changes.contains("Username"));
    EXPECT_EQ(none.changes.value("Username"), "");
    EXPECT_EQ(none.activeUser, std::nullopt);
    EXPECT_EQ(storage->getActiveUser(), std::nullopt);
    EXPECT_FALSE(std::static_pointer_cast<QvCoreDataUser>(anna)->isMarkedValid());
    EXPECT_EQ(storage->getActiveUserObject(), nullptr);

    // The other way round: the peer's held object is retired by our switch.
    ASSERT_EQ(storage->switchToUser("bob"), 0);
    ASSERT_TRUE(peer.waitForChanges(1));
    EXPECT_EQ(peer.changes[0], "change 8 bob users=anna,bob active=bob");
    EXPECT_EQ(peer.request("hold"), "held bob");
    ASSERT_EQ(storage->switchToUser("anna"), 0);
    ASSERT_TRUE(peer.waitForChanges(2));
    EXPECT_EQ(peer.request("held-valid"), "valid 0");
    EXPECT_EQ(peer.request("hold"), "held anna");
}

TEST_F(StorageProcess, OnlyTheSenderTellsOwnPostsAndTheChangeKeyWhatToPassOn)
{
    Peer peer;
    ASSERT_TRUE(peer.ready());
    const qint64 ownPid = QCoreApplication::applicationPid();
    struct Post
    {
        const char *what;
        QVariantMap userInfo;
    };
    const Post posts[] = {
        {"this process's id from another process",
         {{"change key", 2}, {"process id", ownPid}, {"Username", "u"}, {"DeviceName", "Tolvane"}}},
        {"no change key: only a reload", {{"process id", qint64(1)}, {"Username", "reload"}}},
        {"a change key that is no number", {{"change key", "3"}, {"process id", qint64(1)}, {"Username", "text"}}},
        {"no process id: ignored", {{"change key", 3}, {"Username", "ignored"}}},
        {"marker", {{"change key", 6}, {"process id", qint64(1)}, {"Username", "marker"}}},
    };
    for (const Post &p : posts) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(peer.request(postCommand(p.userInfo)), "posted");
    }
    ASSERT_TRUE(spinUntil([&] {
        return !recorder->received.empty() && recorder->received.back().changes.value("Username") == "marker";
    }));
    ASSERT_EQ(recorder->received.size(), 2u);
    EXPECT_EQ(recorder->received[0].code, CoreDataChangeDeviceUpdated);
    EXPECT_EQ(normalised(recorder->received[0].changes), normalised(posts[0].userInfo)); // passed whole
    EXPECT_EQ(recorder->received[1].code, CoreDataChangeUserCreated);
    EXPECT_TRUE(peer.changes.empty()); // the peer's own posts, all of them
}

// A listener in another process hears a scripted series of user operations
// as their change codes, in order: refused and unannounced steps leave no
// trace, and what it then reads through its own user object is the result.
TEST_F(StorageProcess, AnotherProcessHearsAScriptOfUserOperationsInOrder)
{
    ASSERT_EQ(storage->createNewUser("anna"), 0);
    ASSERT_EQ(storage->switchToUser("anna"), 0);
    const auto user = storage->getActiveUserObject();
    ASSERT_NE(user, nullptr);
    Peer peer;
    ASSERT_TRUE(peer.ready());

    const auto profile = [](const char *uuid, int sequence) {
        return QVariantMap{{"UUID", uuid}, {"Sequence", sequence}};
    };
    const QVariantMap layer{{"uuid", "L1"}, {"effect", 1}};
    struct Step
    {
        const char *what;
        std::function<int()> run;
        int expected;
    };
    const Step script[] = {
        {"add device",
         [&] { return user->addDevice(QVariantMap{{"DeviceName", "Tolvane"}, {"DeviceType", "Mouse"}}); }, 0},
        {"add macro", [&] { return user->addMacro(QVariantMap{{"UUID", "m1"}}); }, 0},
        {"add the macro again", [&] { return user->addMacro(QVariantMap{{"UUID", "m1"}}); }, CoreDataResultExists},
        {"add profile a", [&] { return user->addProfile(profile("a", 1), "Tolvane"); }, 0},
        {"add profile b", [&] { return user->addProfile(profile("b", 2), "Tolvane"); }, 0},
        {"replace with three",
         [&] { return user->updateProfiles({profile("x", 1), profile("y", 2), profile("z", 3)}, "Tolvane"); }, 0},
        {"replace with nothing", [&] { return user->updateProfiles({}, "Tolvane"); }, CoreDataResultNotSaved},
        {"save a setting list", [&] { return user->saveSettingList({QVariantMap{{"Name", "s"}}}, "Tolvane"); }, 0},
        {"save a tier list", [&] { return user->saveTierList(QVariantMap{{"uuid", "T1"}}, "x", "Tolvane"); }, 0},
        {"save a layer list", [&] { return user->saveLayerSettingList({layer}, "x", "Tolvane"); }, 0},
        {"announce the layer list",
         [&] {
             user->postLayerSettingListNotification({layer}, "x", "Tolvane");
             return 0;
         },
         0},
        {"remove the macro", [&] { return user->removeMacro("m1"); }, 0},
        {"save calibration",
         [&] { return user->updateCalibrationListWithDetails(QVariantMap{{"Type", 1}}, "Tolvane"); }, 0},
        {"end marker",
         [&] {
             storage->endBatchUpdateForDevice("Tolvane");
             return 0;
         },
         0},
    };
    for (const Step &step : script) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.run(), step.expected);
    }
    const std::vector<int> expected{0, 3, 9, 9, 10, 10, 9, 9, 9, 11, 22, 26, 4, 17, 13};
    ASSERT_TRUE(peer.waitForChanges(expected.size()));
    std::vector<int> heard;
    for (const QString &line : peer.changes)
        heard.push_back(line.section(u' ', 1, 1).toInt());
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(peer.request("profiles Tolvane"), "profiles x,y,z");
    EXPECT_EQ(peer.request("macros"), "macros none");
    EXPECT_EQ(peer.changes.size(), expected.size()); // nothing more came
}

} // namespace
} // namespace qv::test
