// Several processes on one store: concurrent writers lose no committed
// operation, a writer killed mid-operation leaves exactly what it committed,
// and the lock files behave as locks of live processes only.
#include "plugins/core-storage/tests/StoreTestSupport.h"

#include "platform/foundation/FileLock.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>

#include <memory>
#include <vector>

#include <signal.h>

namespace qv::test {
namespace {

constexpr int kWaitMs = 60000;
using M = QVariantMap;

class StoreProcessTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_NE(engine(), nullptr);
        ASSERT_EQ(write([&](QvCoreDataContext &c) { return engine()->addUserWithDetails(userNamed("u"), &c); }), 0);
    }

    std::unique_ptr<QProcess> startPeer(const QStringList &arguments)
    {
        auto peer = std::make_unique<QProcess>();
        peer->setProgram(QStringLiteral(QV_PEER_DIR "/StorePeer"));
        peer->setArguments(arguments);
        peer->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        peer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer->start();
        EXPECT_TRUE(peer->waitForStarted(kWaitMs));
        return peer;
    }

    // Reads lines until one equals `line`; false when the peer ends first.
    static bool waitForLine(QProcess &peer, const QByteArray &line)
    {
        for (;;) {
            while (peer.canReadLine()) {
                if (peer.readLine().trimmed() == line)
                    return true;
            }
            if (peer.state() == QProcess::NotRunning || !peer.waitForReadyRead(kWaitMs))
                return false;
        }
    }

    // Starts the peers, waits until each is ready, then lets them all go.
    std::vector<std::unique_ptr<QProcess>> startTogether(const QList<QStringList> &argumentLists)
    {
        std::vector<std::unique_ptr<QProcess>> peers;
        for (const QStringList &arguments : argumentLists)
            peers.push_back(startPeer(arguments));
        for (auto &peer : peers)
            EXPECT_TRUE(waitForLine(*peer, "ready"));
        for (auto &peer : peers) {
            peer->write("go\n");
            EXPECT_TRUE(peer->waitForBytesWritten(kWaitMs));
        }
        return peers;
    }

    // Reads the peer's output to its end and gives the number after `key`.
    static int numberAfter(QProcess &peer, const QByteArray &key)
    {
        EXPECT_TRUE(peer.waitForFinished(kWaitMs));
        int number = -1;
        for (const QByteArray &line : peer.readAllStandardOutput().split('\n')) {
            if (line.startsWith(key + ' '))
                number = line.mid(key.size() + 1).toInt();
        }
        return number;
    }

    QSet<QString> macroUuids()
    {
        auto c = context();
        QvEntityRecords found;
        QSet<QString> uuids;
        if (engine()->getMacrosWithPredicate({}, found, c.get()) == 0) {
            for (const QvEntityRecord &r : found)
                uuids.insert(r.value(u"UUID").toString());
        }
        return uuids;
    }
};

TEST_F(StoreProcessTest, TwoProcessesWritingAtOnceLoseNoCommittedOperation)
{
    constexpr int kEach = 30;
    auto a = startPeer({"write", "u", "a", QString::number(kEach)});
    auto b = startPeer({"write", "u", "b", QString::number(kEach)});
    ASSERT_TRUE(a->waitForFinished(kWaitMs));
    ASSERT_TRUE(b->waitForFinished(kWaitMs));
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(b->exitCode(), 0);

    QSet<QString> expected;
    for (int i = 0; i < kEach; ++i)
        expected << QStringLiteral("a-%1").arg(i) << QStringLiteral("b-%1").arg(i);
    EXPECT_EQ(macroUuids(), expected);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Event\""), 2 * 2 * kEach);
}

TEST_F(StoreProcessTest, AWriterKilledMidOperationLeavesWhatItCommittedAndNothingElse)
{
    auto peer = startPeer({"half", "u", "k", "5"});
    ASSERT_TRUE(waitForLine(*peer, "half"));
    peer->kill(); // SIGKILL, with unsaved pages in the log file
    ASSERT_TRUE(peer->waitForFinished(kWaitMs));

    dropEngine(); // open the store afresh, as the next process would
    ASSERT_NE(engine(), nullptr);
    EXPECT_EQ(macroUuids(), (QSet<QString>{"k-0", "k-1", "k-2", "k-3", "k-4"}));
    EXPECT_EQ(text("PRAGMA integrity_check"), QStringLiteral("ok"));
    // The dead writer's context lock went with it.
    FileLock lock(engine()->lockContextPath());
    EXPECT_TRUE(lock.tryLock());
}

TEST_F(StoreProcessTest, SettingUpTheLocksNeverBreaksALiveHoldersLock)
{
    auto peer = startPeer({"hold"});
    ASSERT_TRUE(waitForLine(*peer, "locked"));

    QvCoreDataUtility another(storePath); // sets up both lock files again
    FileLock probe(another.lockContextPath());
    EXPECT_FALSE(probe.tryLock());

    peer->closeWriteChannel();
    ASSERT_TRUE(peer->waitForFinished(kWaitMs));
    EXPECT_TRUE(probe.tryLock());
}

TEST_F(StoreProcessTest, AWriteWaitsForAnotherProcessesOperationAndSeesItsChanges)
{
    auto holder = startPeer({"hold"});
    ASSERT_TRUE(waitForLine(*holder, "locked"));
    // A second peer writes while the first holds the lock; it cannot finish.
    auto writer = startPeer({"write", "u", "w", "1"});
    EXPECT_FALSE(writer->waitForFinished(300));
    EXPECT_TRUE(macroUuids().isEmpty());

    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished(kWaitMs));
    ASSERT_TRUE(writer->waitForFinished(kWaitMs));
    EXPECT_EQ(writer->exitCode(), 0);

    // This process's next write starts from the other's saved store.
    int seen = 0;
    ASSERT_EQ(engine()->performWriteOperation([&](QvCoreDataContext &c) {
                  QvEntityRecords found;
                  const int rc = engine()->getMacrosWithPredicate({}, found, &c);
                  seen = int(found.size());
                  return rc;
              }),
              0);
    EXPECT_EQ(seen, 1);
}

TEST_F(StoreProcessTest, FourProcessesSavingStatisticsForTheSameNewDevicesLoseNone)
{
    constexpr int kDevices = 100;
    QList<QStringList> arguments;
    for (const char *application : {"a", "b", "c", "d"})
        arguments << QStringList{"stats", "u", application, QString::number(kDevices)};
    auto peers = startTogether(arguments);
    for (auto &peer : peers) {
        ASSERT_TRUE(peer->waitForFinished(kWaitMs));
        EXPECT_EQ(peer->readAllStandardOutput(), QByteArray()); // no "failed" line
        EXPECT_EQ(peer->exitCode(), 0);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Device\""), kDevices);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"DeviceLayoutSpecific\""), kDevices);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"DTApplication\""), 4 * kDevices);
}

TEST_F(StoreProcessTest, BusyWritersTakeTheLockInTurn)
{
    constexpr int kMilliseconds = 5000;
    auto peers = startTogether({{"busy", "u", "a", QString::number(kMilliseconds)},
                                {"busy", "u", "b", QString::number(kMilliseconds)},
                                {"busy", "u", "c", QString::number(kMilliseconds)}});
    QList<int> counts;
    for (auto &peer : peers) {
        counts << numberAfter(*peer, "count");
        EXPECT_EQ(peer->exitCode(), 0);
    }
    const int total = counts.at(0) + counts.at(1) + counts.at(2);
    ASSERT_GT(total, 30);
    for (int count : counts)
        EXPECT_GE(count * 6, total) << "counts " << counts.at(0) << ", " << counts.at(1) << ", " << counts.at(2);
    EXPECT_EQ(macroUuids().size(), total);
}

TEST_F(StoreProcessTest, AStoppedHolderMakesWritesFailAfterTheLimitUntilItIsGone)
{
    constexpr std::chrono::milliseconds kLimit(400);
    auto holder = startPeer({"hold"});
    ASSERT_TRUE(waitForLine(*holder, "locked"));
    ASSERT_EQ(::kill(pid_t(holder->processId()), SIGSTOP), 0);

    engine()->setContextLockWaitLimit(kLimit);
    const auto addMacro = [&](const QString &uuid) {
        return engine()->performWriteOperation([&](QvCoreDataContext &c) {
            return engine()->addMacroWithDetails(M{{"UUID", uuid}}, "u", &c);
        });
    };
    // This process and another one both give up after the limit.
    auto other = startPeer({"write", "u", "o", "1", QString::number(kLimit.count())});
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(addMacro("late"), CoreDataResultNotSaved);
    EXPECT_GE(timer.elapsed(), kLimit.count());
    EXPECT_LT(timer.elapsed(), 20 * kLimit.count());
    ASSERT_TRUE(other->waitForFinished(kWaitMs));
    EXPECT_EQ(other->exitCode(), 7);
    EXPECT_TRUE(macroUuids().isEmpty());

    holder->kill(); // a stopped process still ends on SIGKILL, and its lock with it
    ASSERT_TRUE(holder->waitForFinished(kWaitMs));
    EXPECT_EQ(addMacro("after"), CoreDataResultDone);
    auto again = startPeer({"write", "u", "o", "1", QString::number(kLimit.count())});
    ASSERT_TRUE(again->waitForFinished(kWaitMs));
    EXPECT_EQ(again->exitCode(), 0);
    EXPECT_EQ(macroUuids(), (QSet<QString>{"after", "o-0"}));
}

} // namespace
} // namespace qv::test
