#include "platform/foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using qv::ManualClock;
using qv::ScopedClock;
using qv::SerialQueue;

namespace {

// A one-shot flag with a bounded wait, so that a fault fails the test
// instead of hanging it.
class Gate
{
public:
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }
    [[nodiscard]] bool wait(std::chrono::milliseconds limit = 10s)
    {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, limit, [&] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

// Records from any thread.
class Log
{
public:
    void add(int v)
    {
        std::lock_guard lock(m_mutex);
        m_items.push_back(v);
    }
    std::vector<int> items() const
    {
        std::lock_guard lock(m_mutex);
        return m_items;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_items;
};

TEST(SerialQueueTest, RunsItemsInSubmissionOrderOneAtATimeOnItsOwnThread)
{
    SerialQueue queue("qv.test.order");
    EXPECT_EQ(queue.label(), "qv.test.order");
    EXPECT_FALSE(queue.isCurrent());

    Log log;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> notCurrent{false};
    std::mutex threadsMutex;
    std::vector<std::thread::id> threads;
    constexpr int kItems = 500;
    // Two submitters: each one's items keep their order.
    std::thread other([&] {
        for (int i = 0; i < kItems; ++i)
            queue.async([&, i] { log.add(10000 + i); });
    });
    for (int i = 0; i < kItems; ++i) {
        queue.async([&, i] {
            if (++inside > 1)
                overlapped = true;
            if (!queue.isCurrent())
                notCurrent = true;
            {
                std::lock_guard lock(threadsMutex);
                threads.push_back(std::this_thread::get_id());
            }
            log.add(i);
            --inside;
        });
    }
    other.join();
    queue.waitUntilIdle();

    std::vector<int> mine;
    std::vector<int> theirs;
    for (int v : log.items())
        (v >= 10000 ? theirs : mine).push_back(v);
    ASSERT_EQ(mine.size(), size_t(kItems));
    ASSERT_EQ(theirs.size(), size_t(kItems));
    for (int i = 0; i < kItems; ++i) {
        EXPECT_EQ(mine[i], i);
        EXPECT_EQ(theirs[i], 10000 + i);
    }
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(notCurrent);
    for (auto id : threads) {
        EXPECT_EQ(id, threads.front());
        EXPECT_NE(id, std::this_thread::get_id());
    }
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST(SerialQueueTest, SyncWaitsForItsTurnAndRunsInlineFromTheQueue)
{
    SerialQueue queue("qv.test.sync");
    Log log;
    Gate started;
    Gate proceed;
    queue.async([&] {
        started.open();
        ASSERT_TRUE(proceed.wait());
        log.add(1);
    });
    ASSERT_TRUE(started.wait());
    std::thread opener([&] { proceed.open(); });
    queue.sync([&] {
        log.add(2);
        // From the queue itself: runs now, ahead of queued work, no deadlock.
        queue.async([&] { log.add(4); });
        queue.sync([&] { log.add(3); });
        queue.waitUntilIdle(); // returns at once from the queue's own thread
    });
    const std::vector<int> whenSyncReturned = log.items();
    opener.join();
    queue.waitUntilIdle();
    ASSERT_GE(whenSyncReturned.size(), 3u);
    EXPECT_EQ(std::vector<int>(whenSyncReturned.begin(), whenSyncReturned.begin() + 3),
              (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.items(), (std::vector<int>{1, 2, 3, 4}));
}

// A caller of an idle queue runs its item itself, still as the queue's item:
// what others queue meanwhile waits for it, and runs on the worker after it.
TEST(SerialQueueTest, AnIdleQueueRunsAWaitingCallersItemOnTheCallersThread)
{
    SerialQueue queue("qv.test.inline");
    Log log;
    std::thread::id worker;
    queue.sync([] {}); // the worker has started
    queue.async([&] { worker = std::this_thread::get_id(); });
    queue.waitUntilIdle();

    Gate queuedMeanwhile;
    std::atomic<bool> startedEarly {false};
    std::thread::id ranOn;
    std::thread other;
    queue.sync([&] {
        ranOn = std::this_thread::get_id();
        EXPECT_TRUE(queue.isCurrent());
        other = std::thread([&] {
            queue.async([&] { log.add(2); });
            queuedMeanwhile.open();
        });
        EXPECT_TRUE(queuedMeanwhile.wait());
        std::this_thread::sleep_for(50ms);
        startedEarly = !log.items().empty();
        log.add(1);
        queue.sync([&] { log.add(0); }); // from inside: at once
    });
    other.join();
    queue.waitUntilIdle();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(queue.isCurrent());
    EXPECT_FALSE(startedEarly);
    EXPECT_EQ(log.items(), (std::vector<int>{1, 0, 2}));

    // runOrQueue: at once while idle, behind the running item otherwise.
    Gate started;
    Gate proceed;
    queue.runOrQueue([&] { log.add(3); });
    EXPECT_EQ(log.items().back(), 3);
    queue.async([&] {
        started.open();
        ASSERT_TRUE(proceed.wait());
        log.add(4);
    });
    ASSERT_TRUE(started.wait());
    queue.runOrQueue([&] {
        EXPECT_EQ(std::this_thread::get_id(), worker);
        log.add(5);
    });
    proceed.open();
    queue.waitUntilIdle();
    EXPECT_EQ(log.items(), (std::vector<int>{1, 0, 2, 3, 4, 5}));
}

TEST(SerialQueueTest, SuspendHoldsNewItemsUntilResume)
{
    SerialQueue queue("qv.test.suspend");
    Log log;
    queue.async([&] {
        log.add(1);
        queue.suspend(); // the running item finishes, the next waits
        log.add(2);
    });
    queue.async([&] { log.add(3); });
    queue.async([&] { log.add(4); });
    queue.waitUntilIdle(); // waits for the running item only
    EXPECT_TRUE(queue.isSuspended());
    EXPECT_EQ(log.items(), (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.pendingCount(), 2);

    queue.async([&] { log.add(5); });
    queue.resume();
    EXPECT_FALSE(queue.isSuspended());
    queue.waitUntilIdle();
    EXPECT_EQ(log.items(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST(SerialQueueTest, CancelPendingDropsWaitingWorkAndReleasesSyncCallers)
{
    ManualClock clock;
    ScopedClock installed(clock);
    SerialQueue queue("qv.test.cancel");
    Log log;
    Gate started;
    Gate proceed;
    queue.async([&] {
        started.open();
        ASSERT_TRUE(proceed.wait());
        log.add(1);
    });
    ASSERT_TRUE(started.wait());
    queue.async([&] { log.add(2); });
    queue.after(1min, [&] { log.add(3); });

    Gate syncReturned;
    std::thread caller([&] {
        queue.sync([&] { log.add(4); });
        syncReturned.open();
    });
    while (queue.pendingCount() < 3)
        std::this_thread::yield();

    queue.cancelPending();
    EXPECT_EQ(queue.pendingCount(), 0);
    EXPECT_TRUE(syncReturned.wait()); // its item was dropped, so it returns
    caller.join();
    proceed.open();
    queue.waitUntilIdle();
    clock.advance(2min);
    queue.waitUntilIdle();
    EXPECT_EQ(log.items(), (std::vector<int>{1}));
}

TEST(SerialQueueTest, DelayedWorkRunsWhenTheManualClockReachesIt)
{
    ManualClock clock;
    ScopedClock installed(clock);
    SerialQueue queue("qv.test.after");
    Log log;
    queue.after(10min, [&] { log.add(10); });
    queue.after(5s, [&] { log.add(5); });
    queue.after(5s, [&] { log.add(6); }); // same time: submission order
    queue.after(0s, [&] { log.add(0); }); // no delay: like async
    queue.async([&] { log.add(1); });

    queue.waitUntilIdle(); // not-yet-due work does not count
    EXPECT_EQ(log.items(), (std::vector<int>{0, 1}));
    EXPECT_EQ(queue.pendingCount(), 3);

    clock.advance(4s);
    queue.waitUntilIdle();
    EXPECT_EQ(queue.pendingCount(), 3);

    // The advance wakes the worker: no real waiting is involved.
    Gate ran;
    queue.after(1s, [&] { ran.open(); });
    clock.advance(1s);
    EXPECT_TRUE(ran.wait());
    queue.waitUntilIdle();
    EXPECT_EQ(log.items(), (std::vector<int>{0, 1, 5, 6}));

    clock.advance(10min);
    queue.waitUntilIdle();
    EXPECT_EQ(log.items(), (std::vector<int>{0, 1, 5, 6, 10}));
    EXPECT_EQ(queue.pendingCount(), 0);
}

TEST(SerialQueueTest, DelayedWorkFollowsAClockInstalledWhileItWaits)
{
    SerialQueue queue("qv.test.swap");
    Gate ran;
    {
        ManualClock first;
        ScopedClock installed(first);
        queue.after(1h, [&] { ran.open(); });
        queue.waitUntilIdle();
    } // the worker listened to this clock, which is now gone
    ManualClock second;
    ScopedClock installed(second);
    second.advance(2h);
    EXPECT_TRUE(ran.wait());
}

TEST(SerialQueueTest, DelayedWorkOnTheSystemClock)
{
    SerialQueue queue("qv.test.real");
    Gate ran;
    const auto start = std::chrono::steady_clock::now();
    queue.after(5ms, [&] { ran.open(); });
    EXPECT_TRUE(ran.wait());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 5ms);
}

// The worker sleeps through a caller's own item; one that fell due
// meanwhile still runs on the worker once the caller is done.
TEST(SerialQueueTest, DelayedWorkDueDuringACallersItemRunsAfterIt)
{
    SerialQueue queue("qv.test.claimdue");
    queue.sync([] {}); // the worker has started
    Gate ran;
    std::atomic<bool> callerDone {false};
    std::atomic<bool> ranAfterCaller {false};
    std::thread::id ranOn;
    queue.after(10ms, [&] {
        ranAfterCaller = callerDone.load();
        ranOn = std::this_thread::get_id();
        ran.open();
    });
    queue.sync([&] {
        std::this_thread::sleep_for(60ms); // the delayed item falls due
        callerDone = true;
    });
    EXPECT_TRUE(ran.wait(2s));
    EXPECT_TRUE(ranAfterCaller);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(SerialQueueTest, DestructionFinishesTheRunningItemAndDropsTheRest)
{
    Log log;
    Gate started;
    Gate proceed;
    auto queue = std::make_unique<SerialQueue>("qv.test.destroy");
    queue->async([&] {
        started.open();
        ASSERT_TRUE(proceed.wait());
        log.add(1);
    });
    ASSERT_TRUE(started.wait());
    std::thread opener([&] { proceed.open(); });
    queue.reset(); // returns only once the running item is done
    EXPECT_EQ(log.items(), (std::vector<int>{1}));
    opener.join();

    // Destroyed by its own item: the worker ends after it, dropping the rest.
    struct Dropped
    {
        Gate *gate = nullptr;
        ~Dropped()
        {
            if (gate)
                gate->open();
        }
    };
    Gate dropped;
    auto guard = std::make_shared<Dropped>();
    guard->gate = &dropped;
    auto *self = new SerialQueue("qv.test.self");
    self->suspend(); // both items queued before the first one runs
    self->async([&, self] {
        delete self;
        log.add(2);
    });
    self->async([&, guard = std::move(guard)] { log.add(3); });
    self->resume(); // not touched after this
    EXPECT_TRUE(dropped.wait());
    EXPECT_EQ(log.items(), (std::vector<int>{1, 2}));
}

} // namespace
