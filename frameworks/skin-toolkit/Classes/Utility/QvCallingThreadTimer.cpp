#include "frameworks/skin-toolkit/Classes/Utility/QvCallingThreadTimer.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvAnimationTiming.h"

#include <algorithm>

namespace {

constexpr qv::Clock::Duration kSlice = QvAnimationTiming::kDrivingSlice;

} // namespace

void QvCallingThreadTimer::run(qv::Clock::Duration firstFire, qv::Clock::Duration period, const Tick &tick,
                               const StopTest &stopped)
{
    if (period <= qv::Clock::Duration::zero() || !tick)
        return;
    {
        std::lock_guard guard(_lock);
        _running = true;
        _stopRequested = false;
    }
    const int listener = qv::Clock::addCurrentClockListener([this] {
        std::lock_guard guard(_lock);
        _wake.notify_all();
    });
    qv::Clock::TimePoint due = qv::Clock::currentNow() + firstFire;
    for (;;) {
        if (stopped && stopped())
            break;
        bool manual = false;
        const qv::Clock::TimePoint now = qv::Clock::currentNow(&manual);
        if (now >= due) {
            tick();
            due += period;
            continue;
        }
        std::unique_lock lock(_lock);
        if (_stopRequested)
            break;
        // A manual clock wakes the wait when it moves; the slice bounds it.
        _wake.wait_for(lock, manual ? kSlice : std::min(kSlice, due - now));
        if (_stopRequested)
            break;
    }
    qv::Clock::removeCurrentClockListener(listener);
    std::lock_guard guard(_lock);
    _running = false;
}

void QvCallingThreadTimer::stop()
{
    std::lock_guard guard(_lock);
    _stopRequested = true;
    _wake.notify_all();
}

bool QvCallingThreadTimer::isRunning() const
{
    std::lock_guard guard(_lock);
    return _running;
}
