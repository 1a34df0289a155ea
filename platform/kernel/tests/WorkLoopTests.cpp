// Work loops, event sources, command gates, driver threads and the clock.

#include "platform/kernel/IOCommandGate.h"
#include "platform/kernel/IOInterruptEventSource.h"
#include "platform/kernel/IOKernelThread.h"
#include "platform/kernel/IOWorkLoop.h"
#include "platform/kernel/ManualIOClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace qv::kernel {
namespace {

struct Signal
{
    std::mutex lock;
    std::condition_variable cv;
    int count = 0;
    void raise()
    {
        std::lock_guard g(lock);
        ++count;
        cv.notify_all();
    }
    bool waitFor(int n)
    {
        std::unique_lock g(lock);
        return cv.wait_for(g, std::chrono::seconds(10), [&] { return count >= n; });
    }
};

TEST(IOWorkLoop, InterruptActionsRunOnTheLoopThreadWithTheGateClosed)
{
    auto loop = IOWorkLoop::workLoop();
    ASSERT_TRUE(loop);
    auto gate = IOCommandGate::commandGate();
    ASSERT_EQ(loop->addEventSource(gate.get()), kIOReturnSuccess);
    gate->enable();

    Signal entered, proceed;
    std::atomic<bool> inAction{false};
    std::atomic<int> covered{0};
    std::atomic<bool> onLoopThread{false};
    auto source = IOInterruptEventSource::interruptEventSource([&](int count) {
        onLoopThread = loop->onThread();
        covered += count;
        inAction = true;
        entered.raise();
        proceed.waitFor(1);
        inAction = false;
    });
    ASSERT_EQ(loop->addEventSource(source.get()), kIOReturnSuccess);
    EXPECT_EQ(loop->addEventSource(source.get()), kIOReturnBadArgument);
    source->interruptOccurred(); // counted while disabled, run once enabled
    source->enable();
    source->interruptOccurred();
    ASSERT_TRUE(entered.waitFor(1));

    std::atomic<bool> overlapped{true};
    std::thread other([&] {
        gate->runAction([&] {
            overlapped = inAction.load();
            return kIOReturnSuccess;
        });
    });
    proceed.raise();
    other.join();
    EXPECT_FALSE(overlapped.load());
    while (covered.load() < 2)
        std::this_thread::yield();
    EXPECT_EQ(covered.load(), 2);
    EXPECT_TRUE(onLoopThread.load());
    EXPECT_FALSE(loop->onThread());
    loop->removeEventSource(source.get());
    loop->removeEventSource(gate.get());
}

TEST(IOCommandGate, ActionsExcludeEachOtherAndMayNest)
{
    auto loop = IOWorkLoop::workLoop();
    auto gate = IOCommandGate::commandGate();
    EXPECT_EQ(gate->runAction([] { return kIOReturnSuccess; }), kIOReturnNotReady);
    loop->addEventSource(gate.get());
    EXPECT_EQ(gate->runAction([] { return kIOReturnSuccess; }), kIOReturnNotReady); // disabled
    gate->enable();

    int inside = 0;
    int maxInside = 0;
    auto body = [&]() -> IOReturn {
        ++inside;
        maxInside = std::max(maxInside, inside);
        std::this_thread::yield();
        --inside;
        return kIOReturnSuccess;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                gate->runAction(body);
        });
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(maxInside, 1);

    const IOReturn nested = gate->runAction([&] { return gate->runAction([] { return IOReturn(42); }); });
    EXPECT_EQ(nested, 42u);
    loop->removeEventSource(gate.get());
}

TEST(IOWorkLoop, LastReferenceMayBeGivenBackOnItsOwnThread)
{
    auto loop = IOWorkLoop::workLoop();
    Signal done;
    IOWorkLoop *raw = loop.detach();
    auto source = IOInterruptEventSource::interruptEventSource([&](int) {
        raw->release();
        done.raise();
    });
    raw->addEventSource(source.get());
    source->enable();
    source->interruptOccurred();
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(source->getWorkLoop(), nullptr);
}

TEST(IOClock, ManualClockMakesSleepsInstant)
{
    ManualIOClock clock;
    ScopedIOClock scoped(clock);
    const auto before = IOUptimeNanoseconds();
    IOSleep(1500);
    EXPECT_EQ(IOUptimeNanoseconds() - before, 1'500'000'000u);
    EXPECT_EQ(clock.elapsed(), std::chrono::milliseconds(1500));
}

TEST(IOKernelThread, ThreadsAreCountedUntilTheyEnd)
{
    Signal release;
    std::atomic<int> ran{0};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(IOKernelThread::start([&] {
            release.waitFor(1);
            ++ran;
        }));
    EXPECT_GE(IOKernelThread::runningCount(), 1);
    release.raise();
    EXPECT_TRUE(IOKernelThread::waitForAll(std::chrono::seconds(10)));
    EXPECT_EQ(ran.load(), 3);
    EXPECT_EQ(IOKernelThread::runningCount(), 0);
}

} // namespace
} // namespace qv::kernel
