#include "platform/foundation/FileLock.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

#include <signal.h>
#include <sys/stat.h>

using qv::FileLock;
using namespace std::chrono_literals;

namespace {

// Lock files under a private temporary root.
class FileLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (qEnvironmentVariableIsSet("QV_TMP_DIR"))
            saved = qgetenv("QV_TMP_DIR");
        qputenv("QV_TMP_DIR", QFile::encodeName(dir.path()));
        lockPath = qv::Paths::temporary() + "/locks/storagelck";
    }
    void TearDown() override
    {
        if (saved)
            qputenv("QV_TMP_DIR", *saved);
        else
            qunsetenv("QV_TMP_DIR");
    }

    // Starts LockPeer on the lock file and waits for its first line.
    QByteArray startPeer(QProcess &peer, const QStringList &more = {})
    {
        peer.setProgram(QStringLiteral(QV_PEER_DIR "/LockPeer"));
        peer.setArguments(QStringList {lockPath} + more);
        peer.start();
        if (!peer.waitForStarted(10000))
            return {};
        while (!peer.canReadLine() && peer.waitForReadyRead(10000)) {
        }
        return peer.readLine().trimmed();
    }
    static void stop(QProcess &process)
    {
        process.kill();
        process.waitForFinished(10000);
    }

    QTemporaryDir dir;
    std::optional<QByteArray> saved;
    QString lockPath;
};

TEST_F(FileLockTest, ExcludesOtherHoldersUntilUnlocked)
{
    FileLock first(lockPath);
    FileLock second(lockPath);
    EXPECT_EQ(first.path(), lockPath);
    EXPECT_FALSE(first.isLocked());

    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(first.isLocked());
    EXPECT_TRUE(first.tryLock()); // already held by this object
    EXPECT_FALSE(second.tryLock());
    EXPECT_FALSE(second.isLocked());

    first.unlock();
    EXPECT_FALSE(first.isLocked());
    ASSERT_TRUE(second.tryLock());
    EXPECT_FALSE(first.tryLock());

    {
        FileLock scoped(dir.path() + "/scoped");
        ASSERT_TRUE(scoped.tryLock());
        EXPECT_FALSE(FileLock(dir.path() + "/scoped").tryLock());
    }
    EXPECT_TRUE(FileLock(dir.path() + "/scoped").tryLock()); // the destructor unlocked
}

TEST_F(FileLockTest, CreatesAPrivateLockFileAndItsFolder)
{
    FileLock lock(lockPath);
    ASSERT_TRUE(lock.tryLock());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(lockPath).constData(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(dir.path() + "/locks").constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(FileLockTest, ExcludesAnotherProcessAndIsFreedWhenItIsKilled)
{
    QProcess peer;
    ASSERT_EQ(startPeer(peer), "locked") << peer.readAllStandardError().constData();

    FileLock mine(lockPath);
    EXPECT_FALSE(mine.tryLock());

    peer.kill(); // SIGKILL: no chance to unlock
    ASSERT_TRUE(peer.waitForFinished(10000));
    EXPECT_TRUE(mine.tryLock());

    // And the other way round.
    QProcess second;
    EXPECT_EQ(startPeer(second), "busy");
    stop(second);
}

TEST_F(FileLockTest, AChildOfTheHolderDoesNotKeepTheLock)
{
    const QString sleeper = QStandardPaths::findExecutable("sleep");
    ASSERT_FALSE(sleeper.isEmpty());
    QProcess peer;
    const QByteArray line = startPeer(peer, {sleeper});
    ASSERT_TRUE(line.startsWith("locked ")) << line.constData() << peer.readAllStandardError().constData();
    bool ok = false;
    const pid_t child = line.mid(7).toInt(&ok);
    ASSERT_TRUE(ok && child > 0);

    FileLock mine(lockPath);
    EXPECT_FALSE(mine.tryLock());
    stop(peer); // the holder dies; its child lives on
    EXPECT_EQ(::kill(child, 0), 0);
    EXPECT_TRUE(mine.tryLock());
    ::kill(child, SIGKILL);
}

TEST_F(FileLockTest, TimedLockWaitsOnTheClock)
{
    FileLock holder(lockPath);
    ASSERT_TRUE(holder.tryLock());

    qv::ManualClock clock;
    qv::ScopedClock installed(clock);
    QElapsedTimer real;
    real.start();
    const auto start = clock.now();

    FileLock waiter(lockPath);
    EXPECT_FALSE(waiter.lock(10min, 100ms));
    EXPECT_GE(clock.now() - start, 10min);
    EXPECT_LT(clock.now() - start, 10min + 100ms);
    EXPECT_LT(real.elapsed(), 5000);

    // Freed while waiting: taken at the next poll.
    int polls = 0;
    const int listener = clock.addAdvanceListener([&] {
        if (++polls == 3)
            holder.unlock();
    });
    const auto before = clock.now();
    EXPECT_TRUE(waiter.lock(10min, 100ms));
    EXPECT_EQ(clock.now() - before, 300ms);
    clock.removeAdvanceListener(listener);

    // A zero time-out is a single attempt.
    FileLock third(lockPath);
    const auto again = clock.now();
    EXPECT_FALSE(third.lock(0ms));
    EXPECT_EQ(clock.now(), again);
}

TEST_F(FileLockTest, FailsAtOnceWhenTheFileCannotBeMade)
{
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    qv::ManualClock clock;
    qv::ScopedClock installed(clock);
    const auto start = clock.now();
    FileLock lock(blocker.fileName() + "/below/lock");
    EXPECT_FALSE(lock.tryLock());
    EXPECT_FALSE(lock.lock()); // waits for ever only while someone holds it
    EXPECT_EQ(clock.now(), start);
    EXPECT_FALSE(FileLock(QString()).tryLock());
}

} // namespace
