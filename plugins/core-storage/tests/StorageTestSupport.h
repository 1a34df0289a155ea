#pragma once
// Support of the storage object tests: waiting on the event loop, a delegate
// that records what it is told (and what the store shows at that moment),
// and a plain observer of the change notification.

#include "plugins/core-storage/tests/StoreTestSupport.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataChangeNotification.h"
#include "plugins/core-storage/Classes/Classes/QvCoreDataStorage.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"

#include "platform/foundation/DistributedNotificationCenter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTimer>

#include <QUuid>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <csignal>
#include <cstdlib>

#include <functional>
#include <optional>
#include <vector>

namespace qv::test {

constexpr int kWaitMs = 20000;

// Runs the event loop until `done` or the limit.
inline bool spinUntil(const std::function<bool()> &done, int limitMs = kWaitMs)
{
    QTimer tick;
    tick.start(5);
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Test processes run side by side, and the change notification reaches every
// process on a bus: each test process (and the peers it starts) gets a
// session bus of its own, so only its own processes are heard. Must run
// before anything in the process touches the bus; the daemon ends with the
// process.
inline bool usePrivateSessionBus()
{
    static const bool started = [] {
        auto *daemon = new QProcess; // lives as long as the process
        daemon->setProgram(QStringLiteral("dbus-daemon"));
        daemon->setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                              QStringLiteral("--print-address=1")});
        daemon->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        daemon->start();
        if (!daemon->waitForStarted(kWaitMs))
            return false;
        while (!daemon->canReadLine()) {
            if (!daemon->waitForReadyRead(kWaitMs))
                return false;
        }
        const QByteArray address = daemon->readLine().trimmed();
        if (address.isEmpty())
            return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        static pid_t pid = pid_t(daemon->processId());
        std::atexit([] {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        });
        // The bus holds back what it receives until the main event loop has
        // run once; one round trip gets that behind us, so that later
        // notifications arrive in the order they were posted.
        auto &center = DistributedNotificationCenter::defaultCenter();
        const QString name = QStringLiteral("bus ready ") + QUuid::createUuid().toString();
        bool heard = false;
        const ObserverId id = center.addObserver(name, [&](const Notification &) { heard = true; });
        const bool ready = id != 0 && center.post(name) && spinUntil([&] { return heard; });
        center.removeObserver(id);
        return ready;
    }();
    return started;
}

class ChangeRecorder : public QvCoreDataDelegate
{
public:
    struct Change
    {
        int code = -1;
        QVariantMap changes;
        QStringList usernames;            // the store as the delegate saw it
        std::optional<QString> activeUser;
    };

    explicit ChangeRecorder(QvCoreDataStorageProtocol *storage = nullptr) : _storage(storage) {}

    void coreDataChange(int change, const QVariantMap &changes) override
    {
        Change c{change, changes, {}, {}};
        if (_storage) {
            c.usernames = _storage->getUsernames();
            c.activeUser = _storage->getActiveUser();
        }
        received.push_back(c);
    }

    std::vector<Change> received;

private:
    QvCoreDataStorageProtocol *_storage;
};

// Every "qv data change notification" this process hears, own posts included.
class NotificationListener
{
public:
    NotificationListener()
    {
        _id = DistributedNotificationCenter::defaultCenter().addObserver(
            QLatin1String(kCoreDataChangeNotification), [this](const Notification &n) { heard.push_back(n); });
    }
    ~NotificationListener() { DistributedNotificationCenter::defaultCenter().removeObserver(_id); }
    NotificationListener(const NotificationListener &) = delete;
    NotificationListener &operator=(const NotificationListener &) = delete;

    bool listening() const { return _id != 0; }

    // Waits for the notification whose "Username" is `marker`; the ones
    // heard before it are all that came before.
    bool waitForMarker(const QString &marker)
    {
        return spinUntil([&] {
            for (const Notification &n : heard) {
                if (n.userInfo.value(QLatin1String(kCoreDataUsernameKey)).toString() == marker)
                    return true;
            }
            return false;
        });
    }

    // Waits for the marker, then forgets it and everything before it: posts
    // sent before are delivered later, so a fresh listener may still hear them.
    bool startAfter(const QString &marker)
    {
        if (!waitForMarker(marker))
            return false;
        heard.clear();
        return true;
    }
    // Starts after a marker of its own, past whatever this process sent before.
    bool settle()
    {
        const QString marker = QUuid::createUuid().toString(QUuid::WithoutBraces);
        return QvCoreDataChangeNotification::post(
                   QvCoreDataChangeNotification::changes(CoreDataChangeUserCreated, {{kCoreDataUsernameKey, marker}}))
            && startAfter(marker);
    }

    std::vector<Notification> heard;

private:
    ObserverId _id = 0;
};

inline int changeKeyOf(const Notification &n)
{
    return n.userInfo.value(QLatin1String(kCoreDataChangeKey), -1).toInt();
}

// A store, its engine and a storage object on it, with a recording delegate.
class StorageTest : public StoreTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(usePrivateSessionBus());
        StoreTest::SetUp();
        ASSERT_NE(engine(), nullptr);
        storage = QvCoreDataStorage::create(engine());
        ASSERT_NE(storage, nullptr);
        recorder = std::make_unique<ChangeRecorder>(storage.get());
        storage->setDelegate(recorder.get());
    }

    void TearDown() override
    {
        storage.reset();
        recorder.reset();
        StoreTest::TearDown();
    }

    // Fixed SQL run on the store file; a failing statement fails the test.
    void sql(const char *statement) { ASSERT_TRUE(execute(statement)) << statement; }

    // Makes every later save of a User named "doomed" fail at commit, after
    // the operation's own steps succeeded.
    void doomUserSaves()
    {
        sql("CREATE TABLE \"doom\" (\"x\" INTEGER REFERENCES \"User\" (\"_pk\") DEFERRABLE INITIALLY DEFERRED);"
            "CREATE TRIGGER \"doom_insert\" AFTER INSERT ON \"User\" WHEN NEW.\"Username\" = 'doomed'"
            " BEGIN INSERT INTO \"doom\" VALUES (987654); END;"
            "CREATE TRIGGER \"doom_update\" AFTER UPDATE ON \"User\" WHEN NEW.\"Username\" = 'doomed'"
            " BEGIN INSERT INTO \"doom\" VALUES (987654); END;");
    }

    std::shared_ptr<QvCoreDataStorage> storage;
    std::unique_ptr<ChangeRecorder> recorder;
};

} // namespace qv::test
