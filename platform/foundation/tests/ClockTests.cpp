#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using qv::Clock;
using qv::ManualClock;
using qv::ScopedClock;

namespace {

TEST(ClockTest, ManualTimeMovesOnlyWhenAdvanced)
{
    ManualClock clock;
    const auto start = clock.now();
    EXPECT_EQ(clock.now(), start);
    clock.advance(90s);
    EXPECT_EQ(clock.now() - start, 90s);
    clock.sleepFor(10min); // returns at once, having moved the clock
    EXPECT_EQ(clock.now() - start, 90s + 10min);
    clock.advance(-5s); // a steady clock never goes back
    EXPECT_EQ(clock.now() - start, 90s + 10min);
    EXPECT_TRUE(clock.isManual());
}

TEST(ClockTest, AdvanceListenersRunOnTheAdvancingThreadUntilRemoved)
{
    ManualClock clock;
    std::vector<std::thread::id> calls;
    int selfRemoving = 0;
    int selfId = 0;
    const int id = clock.addAdvanceListener([&] { calls.push_back(std::this_thread::get_id()); });
    selfId = clock.addAdvanceListener([&] {
        ++selfRemoving;
        clock.removeAdvanceListener(selfId);
    });
    EXPECT_NE(id, selfId);
    EXPECT_EQ(clock.addAdvanceListener(nullptr), 0);

    std::thread advancer([&] { clock.advance(1s); });
    const auto advancerId = advancer.get_id();
    advancer.join();
    clock.sleepFor(1s);
    clock.removeAdvanceListener(id);
    clock.advance(1s);

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], advancerId);
    EXPECT_EQ(calls[1], std::this_thread::get_id());
    EXPECT_EQ(selfRemoving, 1);
}

TEST(ClockTest, ScopedClocksNestAndRestoreTheOneBefore)
{
    Clock &system = Clock::current();
    EXPECT_FALSE(system.isManual());
    ManualClock outer;
    ManualClock inner;
    {
        ScopedClock a(outer);
        EXPECT_EQ(&Clock::current(), &outer);
        {
            ScopedClock b(inner);
            EXPECT_EQ(&Clock::current(), &inner);
        }
        EXPECT_EQ(&Clock::current(), &outer);
    }
    EXPECT_EQ(&Clock::current(), &system);
    Clock::setCurrent(&outer);
    Clock::setCurrent(nullptr);
    EXPECT_EQ(&Clock::current(), &system);
}

TEST(ClockTest, CurrentClockListenersHearSwapsAndAdvancesOfTheCurrentClockOnly)
{
    std::vector<std::thread::id> calls;
    const int id = Clock::addCurrentClockListener([&] { calls.push_back(std::this_thread::get_id()); });
    ASSERT_NE(id, 0);
    bool manual = true;
    Clock::currentNow(&manual);
    EXPECT_FALSE(manual);

    auto first = std::make_unique<ManualClock>();
    {
        ScopedClock installed(*first); // swap: 1
        const auto t0 = Clock::currentNow(&manual);
        EXPECT_TRUE(manual);
        std::thread advancer([&] { first->advance(3s); }); // advance of the current clock: 2
        const auto advancerId = advancer.get_id();
        advancer.join();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1], advancerId);
        EXPECT_EQ(Clock::currentNow() - t0, 3s);
        ManualClock idle;
        idle.advance(1s); // not current: not heard
        EXPECT_EQ(calls.size(), 2u);
    } // swap back: 3
    first.reset(); // listeners hold nothing of it
    ManualClock second;
    ScopedClock installed(second); // swap: 4
    second.advance(1s);            // 5
    Clock::setCurrent(&second);    // already current: nothing
    Clock::removeCurrentClockListener(id);
    second.advance(1s);
    EXPECT_EQ(calls.size(), 5u);
}

TEST(ClockTest, SystemClockFollowsRealTime)
{
    Clock &clock = Clock::current();
    const auto a = clock.now();
    clock.sleepFor(2ms);
    EXPECT_GE(clock.now() - a, 2ms);
}

} // namespace
