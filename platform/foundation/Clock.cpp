#include "platform/foundation/Clock.h"

#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <thread>

namespace qv {

namespace {

// Listener lists follow the notification centre's add/remove-during-delivery
// rules, so they are one.
const QString kAdvanced = QStringLiteral("advanced");

SystemClock &systemClock()
{
    static auto *clock = new SystemClock; // never destroyed: queues may outlive statics
    return *clock;
}

NotificationCenter &currentClockListeners()
{
    static auto *center = new NotificationCenter;
    return *center;
}

std::atomic<Clock *> g_current{nullptr};
// Held shared while the current clock is read, exclusively while it is
// swapped: a clock taken out of service is no longer in use when the swap
// returns.
std::shared_mutex g_swap;

int addTo(NotificationCenter &center, Clock::AdvanceListener listener)
{
    if (!listener)
        return 0;
    return static_cast<int>(center.addObserver(
        kAdvanced, [listener = std::move(listener)](const Notification &) { listener(); }));
}

} // namespace

Clock &Clock::current()
{
    Clock *clock = g_current.load(std::memory_order_acquire);
    return clock ? *clock : systemClock();
}

void Clock::setCurrent(Clock *clock)
{
    Clock *next = clock ? clock : &systemClock();
    {
        std::unique_lock lock(g_swap);
        if (g_current.exchange(next, std::memory_order_acq_rel) == next)
            return;
    }
    currentClockListeners().post(kAdvanced);
}

Clock::TimePoint Clock::currentNow(bool *manual)
{
    std::shared_lock lock(g_swap);
    const Clock &clock = current();
    if (manual)
        *manual = clock.isManual();
    return clock.now();
}

int Clock::addCurrentClockListener(AdvanceListener listener)
{
    return addTo(currentClockListeners(), std::move(listener));
}

void Clock::removeCurrentClockListener(int id)
{
    if (id > 0)
        currentClockListeners().removeObserver(static_cast<ObserverId>(id));
}

Clock::TimePoint SystemClock::now() const
{
    return std::chrono::steady_clock::now();
}

void SystemClock::sleepFor(Duration d)
{
    if (d > Duration::zero())
        std::this_thread::sleep_for(d);
}

struct ManualClock::Impl
{
    mutable std::mutex mutex;
    TimePoint now = std::chrono::steady_clock::now();
    NotificationCenter listeners;
};

ManualClock::ManualClock() : d(std::make_unique<Impl>()) {}

ManualClock::~ManualClock() = default;

Clock::TimePoint ManualClock::now() const
{
    std::lock_guard lock(d->mutex);
    return d->now;
}

void ManualClock::sleepFor(Duration d)
{
    advance(d);
}

void ManualClock::advance(Duration delta)
{
    {
        std::lock_guard lock(d->mutex);
        d->now += std::max(delta, Duration::zero()); // a steady clock never goes back
    }
    d->listeners.post(kAdvanced);
    if (&current() == this)
        currentClockListeners().post(kAdvanced);
}

int ManualClock::addAdvanceListener(AdvanceListener listener)
{
    return addTo(d->listeners, std::move(listener));
}

void ManualClock::removeAdvanceListener(int id)
{
    if (id > 0)
        d->listeners.removeObserver(static_cast<ObserverId>(id));
}

} // namespace qv
