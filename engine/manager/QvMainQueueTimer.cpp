#include "engine/manager/QvMainQueueTimer.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/SerialQueue.h"

#include <mutex>

struct QvMainQueueTimer::State
{
    std::mutex lock;
    bool valid = true;
    Event event;
};

namespace {

qv::SerialQueue &timerQueue()
{
    static auto *queue = new qv::SerialQueue(QStringLiteral("com.quorvikhub.engine.maintimers")); // never freed
    return *queue;
}

// The event, while the timer is still valid; nothing otherwise.
QvMainQueueTimer::Event eventOf(QvMainQueueTimer::State &state)
{
    std::lock_guard guard(state.lock);
    return state.valid ? state.event : QvMainQueueTimer::Event();
}

void schedule(const std::shared_ptr<QvMainQueueTimer::State> &state, qv::Clock::Duration period)
{
    timerQueue().after(period, [state, period] {
        if (!eventOf(*state))
            return;
        qv::MainQueue::async([state] {
            if (const QvMainQueueTimer::Event event = eventOf(*state))
                event();
        });
        schedule(state, period);
    });
}

} // namespace

QvMainQueueTimer::QvMainQueueTimer(qv::Clock::Duration period, Event event)
    : _period(period)
    , _state(std::make_shared<State>())
{
    _state->event = std::move(event);
    // A zero period would spin: such a timer never fires.
    if (period > qv::Clock::Duration::zero())
        schedule(_state, period);
}

QvMainQueueTimer::~QvMainQueueTimer()
{
    invalidate();
}

void QvMainQueueTimer::invalidate()
{
    Event dropped;
    {
        std::lock_guard guard(_state->lock);
        _state->valid = false;
        dropped = std::move(_state->event);
        _state->event = nullptr;
    }
}

bool QvMainQueueTimer::isValid() const
{
    std::lock_guard guard(_state->lock);
    return _state->valid;
}

void QvMainQueueTimer::after(qv::Clock::Duration delay, Event work)
{
    if (!work)
        return;
    timerQueue().after(delay, [work = std::move(work)]() mutable { qv::MainQueue::async(std::move(work)); });
}

void QvMainQueueTimer::waitUntilIdle()
{
    timerQueue().waitUntilIdle();
}
