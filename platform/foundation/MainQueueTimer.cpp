#include "platform/foundation/MainQueueTimer.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/SerialQueue.h"

#include <mutex>

namespace qv {

struct MainQueueTimer::State
{
    std::mutex lock;
    bool valid = true;
    Event event;
};

namespace {

SerialQueue &timerQueue()
{
    static auto *queue = new SerialQueue(QStringLiteral("com.quorvikhub.maintimers")); // never freed
    return *queue;
}

// The event, while the timer is still valid; nothing otherwise.
MainQueueTimer::Event eventOf(MainQueueTimer::State &state)
{
    std::lock_guard guard(state.lock);
    return state.valid ? state.event : MainQueueTimer::Event();
}

void schedule(const std::shared_ptr<MainQueueTimer::State> &state, Clock::Duration period)
{
    timerQueue().after(period, [state, period] {
        if (!eventOf(*state))
            return;
        MainQueue::async([state] {
            if (const MainQueueTimer::Event event = eventOf(*state))
                event();
        });
        schedule(state, period);
    });
}

} // namespace

MainQueueTimer::MainQueueTimer(Clock::Duration period, Event event)
    : _period(period)
    , _state(std::make_shared<State>())
{
    _state->event = std::move(event);
    // A zero period would spin: such a timer never fires.
    if (period > Clock::Duration::zero())
        schedule(_state, period);
}

MainQueueTimer::~MainQueueTimer()
{
    invalidate();
}

void MainQueueTimer::invalidate()
{
    Event dropped;
    {
        std::lock_guard guard(_state->lock);
        _state->valid = false;
        dropped = std::move(_state->event);
        _state->event = nullptr;
    }
}

bool MainQueueTimer::isValid() const
{
    std::lock_guard guard(_state->lock);
    return _state->valid;
}

void MainQueueTimer::after(Clock::Duration delay, Event work)
{
    if (!work)
        return;
    timerQueue().after(delay, [work = std::move(work)]() mutable { MainQueue::async(std::move(work)); });
}

void MainQueueTimer::waitUntilIdle()
{
    timerQueue().waitUntilIdle();
}

} // namespace qv
