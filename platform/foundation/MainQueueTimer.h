#pragma once
// A repeating timer whose events run on the main thread and whose periods
// pass on qv::Clock, so that a test's manual clock drives it: one
// process-wide serial queue waits out each period and hands the event to
// the main queue. Make, invalidate and destroy a timer on the main thread;
// an event handed over before invalidate() no longer runs.

#include "platform/foundation/Clock.h"

#include <functional>
#include <memory>

namespace qv {

class MainQueueTimer
{
public:
    using Event = std::function<void()>;

    // Starts at once; the first event comes one period from now.
    MainQueueTimer(qv::Clock::Duration period, Event event);
    ~MainQueueTimer();
    MainQueueTimer(const MainQueueTimer &) = delete;
    MainQueueTimer &operator=(const MainQueueTimer &) = delete;

    void invalidate();
    [[nodiscard]] bool isValid() const;
    [[nodiscard]] qv::Clock::Duration period() const { return _period; }

    // Runs the work once on the main thread after the delay (on the clock).
    static void after(qv::Clock::Duration delay, Event work);
    // Blocks until the timers' queue has nothing due (tests).
    static void waitUntilIdle();

    struct State;

private:
    qv::Clock::Duration _period;
    std::shared_ptr<State> _state;
};

} // namespace qv
