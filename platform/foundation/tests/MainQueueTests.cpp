#include "platform/foundation/MainQueue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using qv::MainQueue;

namespace {

// Runs the main event loop until the condition holds (bounded, so that a
// fault fails instead of hanging).
bool spinUntil(const std::function<bool()> &done, int limitMs = 10000)
{
    QTimer tick; // keeps the loop waking while waiting
    tick.start(5);
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

TEST(MainQueueTest, AsyncRunsLaterOnTheMainThreadInSubmissionOrder)
{
    ASSERT_TRUE(MainQueue::isMainThread());
    std::mutex m;
    std::vector<int> order;
    std::atomic<bool> offMain{false};
    auto record = [&](int v) {
        if (!MainQueue::isMainThread())
            offMain = true;
        std::lock_guard lock(m);
        order.push_back(v);
    };

    MainQueue::async([&] { record(0); });
    EXPECT_TRUE(order.empty()); // queued, not run inline
    std::thread worker([&] {
        EXPECT_FALSE(MainQueue::isMainThread());
        for (int i = 1; i <= 200; ++i)
            MainQueue::async([&, i] { record(i); });
    });
    worker.join();
    ASSERT_TRUE(spinUntil([&] {
        std::lock_guard lock(m);
        return order.size() == 201;
    }));
    for (int i = 0; i <= 200; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_FALSE(offMain);
}

TEST(MainQueueTest, SyncWaitsForTheMainThreadAndRunsInlineOnIt)
{
    int inline_ = 0;
    MainQueue::sync([&] { inline_ = 1; });
    EXPECT_EQ(inline_, 1);

    std::atomic<bool> ranOnMain{false};
    std::atomic<bool> returned{false};
    bool sawResult = false;
    std::thread worker([&] {
        int value = 0;
        MainQueue::sync([&] {
            ranOnMain = MainQueue::isMainThread();
            value = 42;
        });
        sawResult = value == 42;
        returned = true;
    });
    ASSERT_TRUE(spinUntil([&] { return returned.load(); }));
    worker.join();
    EXPECT_TRUE(ranOnMain);
    EXPECT_TRUE(sawResult);
}

TEST(MainQueueTest, AfterRunsOnTheMainThreadOnceTheDelayHasPassed)
{
    std::mutex m;
    std::vector<int> order;
    std::atomic<bool> offMain{false};
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration firstAt{};
    // Far enough apart that a worker thread slow to start on a loaded
    // machine still hands its item over first.
    MainQueue::after(300ms, [&] {
        std::lock_guard lock(m);
        order.push_back(2);
    });
    std::thread worker([&] {
        MainQueue::after(1ms, [&] {
            if (!MainQueue::isMainThread())
                offMain = true;
            std::lock_guard lock(m);
            firstAt = std::chrono::steady_clock::now() - start;
            order.push_back(1);
        });
    });
    worker.join();
    ASSERT_TRUE(spinUntil([&] {
        std::lock_guard lock(m);
        return order.size() == 2;
    }));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_GE(firstAt, 1ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_FALSE(offMain);
}

} // namespace
