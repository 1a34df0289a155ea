#pragma once
// Drives a repeating tick on the calling thread instead of the main thread:
// run() blocks, waking in slices of at most 0.1 s on qv::Clock (a manual
// clock's advance wakes it at once), and ticks first after a delay and then
// one period apart, until stop() is called or the run's own test says to
// stop. stop() and isRunning() may be called from any thread.

#include "platform/foundation/Clock.h"

#include <condition_variable>
#include <functional>
#include <mutex>

class QvCallingThreadTimer
{
public:
    using Tick = std::function<void()>;
    using StopTest = std::function<bool()>;

    QvCallingThreadTimer() = default;
    QvCallingThreadTimer(const QvCallingThreadTimer &) = delete;
    QvCallingThreadTimer &operator=(const QvCallingThreadTimer &) = delete;

    // Returns once stopped (at once for a period of zero or less). The stop
    // test is read at every slice.
    void run(qv::Clock::Duration firstFire, qv::Clock::Duration period, const Tick &tick, const StopTest &stopped);
    void stop();
    [[nodiscard]] bool isRunning() const;

private:
    mutable std::mutex _lock;
    std::condition_variable _wake;
    bool _running = false;
    bool _stopRequested = false;
};
