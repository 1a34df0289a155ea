#pragma once
// A repeating timer that ticks on a worker thread of its own (a
// qv::SerialQueue), first after a delay and then one period apart on
// qv::Clock. The tick re-arms itself each period; stop() is a mark under a
// lock that the worker's next tick acts on (it ends without re-arming), so
// no timer is touched from another thread. Each start runs on a new worker,
// and the earlier one is ended and joined first. Destruction ends the
// worker and drops its pending ticks. A period of zero or less runs no
// timer, since it would spin. Start, stop and destroy it on one thread (the
// main thread in the toolkit); isValid() may be read from any thread.

#include "platform/foundation/Clock.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace qv {
class SerialQueue;
}

class QvWorkerTimer
{
public:
    using Tick = std::function<void()>;

    explicit QvWorkerTimer(QString label);
    ~QvWorkerTimer();
    QvWorkerTimer(const QvWorkerTimer &) = delete;
    QvWorkerTimer &operator=(const QvWorkerTimer &) = delete;

    // The tick runs on the worker.
    void start(qv::Clock::Duration firstFire, qv::Clock::Duration period, Tick tick);
    void stop();
    // Started and not stopped.
    [[nodiscard]] bool isValid() const;
    // How many workers this timer has started (tests).
    [[nodiscard]] int workersStarted() const;
    // Blocks until the worker has nothing due (tests).
    void waitUntilIdle();

    struct Shared;

private:
    void endWorker();

    QString _label;
    std::shared_ptr<Shared> _shared;
    std::unique_ptr<qv::SerialQueue> _worker;
    int _workersStarted = 0;
};
