#include "platform/foundation/MainQueueTimer.h"

#include "platform/foundation/ClockAnimationDriver.h"
#include "platform/foundation/MainQueue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QVariantAnimation>

#include <vector>

using namespace std::chrono_literals;
using qv::MainQueueTimer;
using qv::ManualClock;
using qv::ScopedClock;

namespace {

// Lets the timers' queue hand over what is due, then runs it on the main thread.
void settle()
{
    MainQueueTimer::waitUntilIdle();
    QCoreApplication::processEvents();
    MainQueueTimer::waitUntilIdle();
    QCoreApplication::processEvents();
}

TEST(MainQueueTimerTest, FiresOnTheMainThreadOncePerPeriodOfTheClock)
{
    ManualClock clock;
    ScopedClock installed(clock);
    std::vector<bool> onMain;
    MainQueueTimer timer(10s, [&] { onMain.push_back(qv::MainQueue::isMainThread()); });

    clock.advance(9s);
    settle();
    EXPECT_TRUE(onMain.empty());
    clock.advance(1s);
    settle();
    clock.advance(10s);
    settle();
    EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
    EXPECT_TRUE(timer.isValid());
    EXPECT_EQ(timer.period(), 10s);
}

TEST(MainQueueTimerTest, AnEventHandedOverBeforeInvalidateDoesNotRun)
{
    ManualClock clock;
    ScopedClock installed(clock);
    int fired = 0;
    MainQueueTimer timer(1s, [&] { ++fired; });
    clock.advance(1s);
    MainQueueTimer::waitUntilIdle(); // handed to the main queue, not yet run
    timer.invalidate();
    settle();
    clock.advance(5s);
    settle();
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(timer.isValid());
}

TEST(MainQueueTimerTest, AfterRunsTheWorkOnceAndAZeroPeriodNeverFires)
{
    ManualClock clock;
    ScopedClock installed(clock);
    int once = 0;
    int never = 0;
    MainQueueTimer::after(2s, [&] { ++once; });
    MainQueueTimer idle(0s, [&] { ++never; });
    clock.advance(1s);
    settle();
    EXPECT_EQ(once, 0);
    clock.advance(1s);
    settle();
    clock.advance(10s);
    settle();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(never, 0);
}

TEST(ClockAnimationDriverTest, AnimationsStepOnlyWhenTheManualClockMoves)
{
    ManualClock clock;
    ScopedClock installed(clock);
    qv::ClockAnimationDriver driver;
    driver.install();

    QVariantAnimation animation;
    animation.setStartValue(0.0);
    animation.setEndValue(100.0);
    animation.setDuration(200);
    animation.start();
    // Qt starts the animation timers through two queued calls.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(driver.isRunning());
    EXPECT_DOUBLE_EQ(animation.currentValue().toDouble(), 0.0);

    clock.advance(50ms);
    QCoreApplication::processEvents();
    EXPECT_NEAR(animation.currentValue().toDouble(), 25.0, 0.5);

    clock.advance(150ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(animation.state(), QAbstractAnimation::Stopped);
    EXPECT_DOUBLE_EQ(animation.currentValue().toDouble(), 100.0);

    // Another clock that stands earlier does not turn time back.
    const qint64 before = driver.elapsed();
    ManualClock other;
    ScopedClock swapped(other);
    QCoreApplication::processEvents();
    EXPECT_GE(driver.elapsed(), before);
    driver.uninstall();
}

TEST(ClockAnimationDriverTest, AnAnimationStartedLongAfterTheDriverBeganStartsFromItsBeginning)
{
    ManualClock clock;
    ScopedClock installed(clock);
    qv::ClockAnimationDriver driver;
    driver.install();
    clock.advance(5s); // nothing runs meanwhile
    QCoreApplication::processEvents();

    QVariantAnimation animation;
    animation.setStartValue(0.0);
    animation.setEndValue(100.0);
    animation.setDuration(200);
    animation.start();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    clock.advance(100ms);
    QCoreApplication::processEvents();
    EXPECT_NEAR(animation.currentValue().toDouble(), 50.0, 0.5);
    EXPECT_EQ(animation.state(), QAbstractAnimation::Running);
    driver.uninstall();
}

} // namespace
