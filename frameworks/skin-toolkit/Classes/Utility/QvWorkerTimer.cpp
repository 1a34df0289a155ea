#include "frameworks/skin-toolkit/Classes/Utility/QvWorkerTimer.h"

#include "platform/foundation/SerialQueue.h"

// What the worker's ticks and the owning thread share; guarded by its lock.
struct QvWorkerTimer::Shared
{
    mutable std::mutex lock;
    bool valid = false; // started and not stopped
};

namespace {

struct Schedule
{
    std::shared_ptr<QvWorkerTimer::Shared> shared;
    qv::SerialQueue *worker;
    qv::Clock::TimePoint due;
    qv::Clock::Duration period;
    QvWorkerTimer::Tick tick;
};

// Arms the tick for its due time. Deadlines are absolute, so that ticks do
// not drift when one runs late.
void arm(Schedule schedule)
{
    qv::SerialQueue *worker = schedule.worker;
    const qv::Clock::Duration delay = schedule.due - qv::Clock::currentNow();
    worker->after(delay, [schedule = std::move(schedule)]() mutable {
        {
            std::lock_guard guard(schedule.shared->lock);
            if (!schedule.shared->valid)
                return; // the stop mark: the tick is not armed again and the worker idles
        }
        schedule.tick();
        schedule.due += schedule.period;
        arm(std::move(schedule));
    });
}

} // namespace

QvWorkerTimer::QvWorkerTimer(QString label) : _label(std::move(label)), _shared(std::make_shared<Shared>()) {}

QvWorkerTimer::~QvWorkerTimer()
{
    endWorker();
}

void QvWorkerTimer::start(qv::Clock::Duration firstFire, qv::Clock::Duration period, Tick tick)
{
    endWorker();
    if (period <= qv::Clock::Duration::zero() || !tick)
        return;
    {
        std::lock_guard guard(_shared->lock);
        _shared->valid = true;
    }
    _worker = std::make_unique<qv::SerialQueue>(_label);
    ++_workersStarted;
    arm({_shared, _worker.get(), qv::Clock::currentNow() + firstFire, period, std::move(tick)});
}

void QvWorkerTimer::stop()
{
    std::lock_guard guard(_shared->lock);
    _shared->valid = false;
}

bool QvWorkerTimer::isValid() const
{
    std::lock_guard guard(_shared->lock);
    return _shared->valid;
}

int QvWorkerTimer::workersStarted() const
{
    return _workersStarted;
}

void QvWorkerTimer::waitUntilIdle()
{
    if (_worker)
        _worker->waitUntilIdle();
}

void QvWorkerTimer::endWorker()
{
    stop();
    // Joins the worker after its running tick; its pending tick is dropped.
    _worker.reset();
}
