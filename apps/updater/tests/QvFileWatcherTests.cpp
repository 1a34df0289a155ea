#include "apps/updater/FileWatcher/KQueueFileWatcher.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <condition_variable>
#include <mutex>

namespace QvFileWatcherTests {
namespace {

using namespace qv::updater;

// Collects the notifications one watcher posts, on whatever thread.
class Heard
{
public:
    explicit Heard(const KQueueFileWatcher &watcher)
    {
        _id = qv::NotificationCenter::defaultCenter().addObserver(
            {}, [this](const qv::Notification &n) {
                const std::lock_guard guard(_lock);
                _names.append(n.name + u' ' + n.userInfo.value(QStringLiteral("path")).toString());
                _threads.append(QThread::currentThread());
                _changed.notify_all();
            },
            watcher.notificationObject());
    }
    ~Heard() { qv::NotificationCenter::defaultCenter().removeObserver(_id); }

    // Waits until "<name> <path>" was heard; true when it was.
    bool waitFor(const QString &name, const QString &path, int ms = 3000)
    {
        std::unique_lock guard(_lock);
        return _changed.wait_for(guard, std::chrono::milliseconds(ms),
                                 [&] { return _names.contains(name + u' ' + path); });
    }
    QStringList names()
    {
        const std::lock_guard guard(_lock);
        return _names;
    }
    void clear()
    {
        const std::lock_guard guard(_lock);
        _names.clear();
    }
    QList<QThread *> threads()
    {
        const std::lock_guard guard(_lock);
        return _threads;
    }

private:
    std::mutex _lock;
    std::condition_variable _changed;
    QStringList _names;
    QList<QThread *> _threads;
    qv::ObserverId _id = 0;
};

bool writeFile(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

class FileWatcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        first = root.filePath(QStringLiteral("a.lua"));
        second = root.filePath(QStringLiteral("b.lua"));
        ASSERT_TRUE(writeFile(first, "one"));
        ASSERT_TRUE(writeFile(second, "two"));
        watcher = KQueueFileWatcher::create();
        ASSERT_TRUE(watcher);
        EXPECT_GE(watcher->queueFD(), 0);
    }

    QTemporaryDir root;
    QString first;
    QString second;
    std::unique_ptr<KQueueFileWatcher> watcher;
};

struct ChangeCase
{
    const char *what;
    const char *notification;
    std::function<void(const QString &path, const QString &folder)> change;
};

void PrintTo(const ChangeCase &c, std::ostream *out) { *out << c.what; }

class FileWatcherChange : public FileWatcherTest, public testing::WithParamInterface<ChangeCase>
{
};

TEST_P(FileWatcherChange, PostsTheNotificationWithThePath)
{
    Heard heard(*watcher);
    watcher->addPath(first);
    watcher->runFileWatcherThread();
    GetParam().change(first, root.path());
    EXPECT_TRUE(heard.waitFor(QLatin1String(GetParam().notification), first)) << heard.names().join(u',').toStdString();
    for (QThread *thread : heard.threads())
        EXPECT_NE(thread, QCoreApplication::instance()->thread()); // posted on the watcher thread
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileWatcherChange,
    testing::Values(
        ChangeCase {"write", kKQueueFileWrittenToNotification,
                    [](const QString &path, const QString &) { writeFile(path, "more", QIODevice::Append); }},
        ChangeCase {"rename", kKQueueFileRenamedNotification,
                    [](const QString &path, const QString &folder) {
                        QFile::rename(path, folder + QStringLiteral("/moved.lua"));
                    }},
        ChangeCase {"delete", kKQueueFileDeletedNotification,
                    [](const QString &path, const QString &) { QFile::remove(path); }},
        ChangeCase {"attributes", kKQueueFileAttributesChangedNotification,
                    [](const QString &path, const QString &) {
                        QFile::setPermissions(path, QFileDevice::ReadOwner);
                    }}));

TEST(FileWatcherNames, FollowTheFixedOrder)
{
    using W = KQueueFileWatcher;
    EXPECT_EQ(W::notificationNames(W::Write | W::Rename),
              (QStringList {kKQueueFileRenamedNotification, kKQueueFileWrittenToNotification}));
    EXPECT_EQ(W::notificationNames(0x7f),
              (QStringList {kKQueueFileRenamedNotification, kKQueueFileWrittenToNotification,
                            kKQueueFileDeletedNotification, kKQueueFileAttributesChangedNotification,
                            kKQueueFileSizeIncreasedNotification, kKQueueFileLinkCountChangedNotification,
                            kKQueueFileAccessRevocationNotification}));
    EXPECT_TRUE(W::notificationNames(0).isEmpty());
}

TEST_F(FileWatcherTest, AGrowingFileAlsoReportsItsSize)
{
    Heard heard(*watcher);
    watcher->addPathToQueue(first, KQueueFileWatcher::Write | KQueueFileWatcher::Extend);
    watcher->runFileWatcherThread();
    ASSERT_TRUE(writeFile(first, "longer text", QIODevice::Append));
    EXPECT_TRUE(heard.waitFor(QLatin1String(kKQueueFileSizeIncreasedNotification), first));
    EXPECT_TRUE(heard.waitFor(QLatin1String(kKQueueFileWrittenToNotification), first));
}

// Both paths watched; the given one is deleted and made anew, then written.
class FileWatcherRecreate : public FileWatcherTest, public testing::WithParamInterface<int>
{
};

TEST_P(FileWatcherRecreate, GoesOnWatchingEveryPath)
{
    Heard heard(*watcher);
    watcher->addPath(first);
    watcher->addPath(second);
    watcher->runFileWatcherThread();
    const QString deleted = GetParam() == 0 ? first : second;
    const QString other = GetParam() == 0 ? second : first;
    ASSERT_TRUE(QFile::remove(deleted));
    ASSERT_TRUE(heard.waitFor(QLatin1String(kKQueueFileDeletedNotification), deleted));
    ASSERT_TRUE(writeFile(deleted, "anew"));
    EXPECT_EQ(watcher->watchedPaths(), (QStringList {first, second}));

    // The new file's first write may be seen before or after the new watch;
    // later writes are seen for certain.
    QDeadlineTimer deadline(3000);
    bool heardNew = false;
    while (!heardNew && !deadline.hasExpired()) {
        heard.clear();
        writeFile(deleted, "x", QIODevice::Append);
        heardNew = heard.waitFor(QLatin1String(kKQueueFileWrittenToNotification), deleted, 200);
    }
    EXPECT_TRUE(heardNew);
    ASSERT_TRUE(writeFile(other, "x", QIODevice::Append));
    EXPECT_TRUE(heard.waitFor(QLatin1String(kKQueueFileWrittenToNotification), other));
}

INSTANTIATE_TEST_SUITE_P(Either, FileWatcherRecreate, testing::Values(0, 1));

TEST_F(FileWatcherTest, StoppingEndsTheThreadWithinFiveSeconds)
{
    watcher->addPath(first);
    watcher->runFileWatcherThread();
    ASSERT_TRUE(watcher->isThreadRunning());
    QElapsedTimer clock;
    clock.start();
    watcher->stopFileWatcherThread();
    while (watcher->isThreadRunning() && clock.elapsed() < 6000)
        QThread::msleep(10);
    EXPECT_FALSE(watcher->isThreadRunning());
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(watcher->queueFD(), -1); // closed by the thread
}

TEST_F(FileWatcherTest, ListsOnlyWatchablePathsAndRemovesThem)
{
    watcher->addPath(root.filePath(QStringLiteral("missing.lua")));
    watcher->addPath(QString());
    EXPECT_TRUE(watcher->watchedPaths().isEmpty());
    watcher->setWatchedPaths({first, second});
    EXPECT_EQ(watcher->watchedPaths(), (QStringList {first, second}));
    ASSERT_EQ(watcher->watchedFDs().size(), 2);
    EXPECT_GE(watcher->watchedFDs().first(), 0);
    watcher->removePath(first);
    watcher->removePath(root.filePath(QStringLiteral("never.lua")));
    EXPECT_EQ(watcher->watchedPaths(), QStringList {second});
    EXPECT_EQ(watcher->description(),
              QStringLiteral("KQueueFileWatcher { watchedPaths = (%1), alwaysNotify = NO }").arg(second));
    watcher->removeAllPathsFromQueue();
    EXPECT_TRUE(watcher->watchedPaths().isEmpty());
}

class RecordingDelegate : public FileWatcherDelegate
{
public:
    void watcher(FileWatcher *, const QString &notification, const QString &path) override
    {
        calls.append(notification + u' ' + path);
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    QStringList calls;
    bool onMainThread = true;
};

bool spinUntil(const std::function<bool()> &done, int ms = 3000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST_F(FileWatcherTest, ADelegateHearsOnTheMainThreadInsteadOfObservers)
{
    RecordingDelegate delegate;
    Heard heard(*watcher);
    watcher->setDelegate(&delegate);
    EXPECT_EQ(watcher->delegate(), &delegate);
    watcher->addPath(first);
    watcher->runFileWatcherThread();
    ASSERT_TRUE(writeFile(first, "x", QIODevice::Append));
    const QString expected = QLatin1String(kKQueueFileWrittenToNotification) + u' ' + first;
    EXPECT_TRUE(spinUntil([&] { return delegate.calls.contains(expected); }));
    EXPECT_TRUE(delegate.onMainThread);
    EXPECT_TRUE(heard.names().isEmpty());

    watcher->setAlwaysNotify(true);
    ASSERT_TRUE(writeFile(first, "y", QIODevice::Append));
    EXPECT_TRUE(heard.waitFor(QLatin1String(kKQueueFileWrittenToNotification), first));
    watcher->setDelegate(nullptr);
}

} // namespace
} // namespace QvFileWatcherTests
