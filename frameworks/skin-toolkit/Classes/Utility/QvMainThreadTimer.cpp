#include "frameworks/skin-toolkit/Classes/Utility/QvMainThreadTimer.h"

#include "platform/foundation/MainQueueTimer.h"

// One start of the timer; the delayed first event holds it weakly.
struct QvMainThreadTimer::Run
{
    bool valid = true;
    qv::Clock::Duration period {};
    Event event;
    std::unique_ptr<qv::MainQueueTimer> repeating;
};

QvMainThreadTimer::QvMainThreadTimer() = default;

QvMainThreadTimer::~QvMainThreadTimer()
{
    invalidate();
}

void QvMainThreadTimer::start(qv::Clock::Duration firstFire, qv::Clock::Duration period, Event event)
{
    invalidate();
    if (period <= qv::Clock::Duration::zero() || !event)
        return;
    _run = std::make_shared<Run>();
    _run->period = period;
    _run->event = std::move(event);
    qv::MainQueueTimer::after(firstFire, [weak = std::weak_ptr<Run>(_run)] {
        const std::shared_ptr<Run> run = weak.lock();
        if (!run || !run->valid)
            return;
        // The repeats count from this first event; the event may invalidate
        // the timer, so the copy runs and the run is looked at again after.
        const Event event = run->event;
        run->repeating = std::make_unique<qv::MainQueueTimer>(run->period, [weak] {
            if (const std::shared_ptr<Run> current = weak.lock(); current && current->valid) {
                const Event repeat = current->event;
                repeat();
            }
        });
        event();
    });
}

void QvMainThreadTimer::invalidate()
{
    if (!_run)
        return;
    _run->valid = false;
    if (_run->repeating)
        _run->repeating->invalidate();
    _run.reset();
}

bool QvMainThreadTimer::isValid() const
{
    return _run && _run->valid;
}
