#pragma once
// Runs a computation on the main thread and waits for its result, for code
// on the reply queue or the tile queue that reads state the main thread
// owns. Inline on the main thread (or without an application object). The
// wait gives up with the fallback once `stop` is set, so that a controller
// being destroyed on the main thread never waits for its own queues while
// they wait for it. Any thread.

#include "platform/foundation/MainQueue.h"

#include <QCoreApplication>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace QvMainThreadHandOff {

template<typename R>
R run(QObject *owner, const std::atomic<bool> &stop, std::function<R()> work, R fallback = R())
{
    if (qv::MainQueue::isMainThread() || !QCoreApplication::instance())
        return work();
    struct Shared
    {
        std::mutex lock;
        std::condition_variable done;
        std::optional<R> result;
    };
    auto shared = std::make_shared<Shared>();
    QPointer<QObject> guard(owner);
    qv::MainQueue::async([guard, shared, work = std::move(work)] {
        if (!guard)
            return;
        R result = work();
        {
            std::lock_guard hold(shared->lock);
            shared->result = std::move(result);
        }
        shared->done.notify_all();
    });
    std::unique_lock hold(shared->lock);
    while (!shared->result) {
        if (stop.load())
            return fallback;
        shared->done.wait_for(hold, std::chrono::milliseconds(20));
    }
    return *shared->result;
}

} // namespace QvMainThreadHandOff
