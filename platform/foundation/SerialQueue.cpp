#include "platform/foundation/SerialQueue.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace qv {

namespace {

struct State;
thread_local const State *t_currentQueue = nullptr;

// Shared by the queue object and its worker, so that a queue destroyed from
// its own worker can let the worker finish on its own.
struct State
{
    QString label;
    mutable std::mutex mutex;
    std::condition_variable wake;    // worker: new work, resume, stop, clock moved
    std::condition_variable settled; // waitUntilIdle
    std::deque<SerialQueue::Work> ready;
    std::multimap<Clock::TimePoint, SerialQueue::Work> delayed; // equal times keep FIFO order
    bool suspended = false;
    bool stopping = false;
    bool running = false;
    // The worker found the queue claimed by a caller (see claimIfIdle) and
    // waits for that caller to hand it back.
    bool workerAwaitsRelease = false;

    // Delayed items that are due join the end of the ready list.
    void promoteDue(Clock::TimePoint now)
    {
        while (!delayed.empty() && delayed.begin()->first <= now) {
            ready.push_back(std::move(delayed.begin()->second));
            delayed.erase(delayed.begin());
        }
    }

    bool hasDue(Clock::TimePoint now) const
    {
        return !ready.empty() || (!delayed.empty() && delayed.begin()->first <= now);
    }

    void run();

    // Claims the queue for the calling thread when nothing is running or
    // due, so that a caller that would only wait runs the item itself. The
    // caller must hold the mutex.
    bool claimIfIdle()
    {
        if (running || suspended || stopping)
            return false;
        promoteDue(Clock::currentNow());
        if (!ready.empty())
            return false;
        running = true;
        return true;
    }

};

// Runs one item on the calling thread as the queue's item; the queue must
// have been claimed. The state is held: the item may destroy its queue.
void runClaimed(const std::shared_ptr<State> &state, SerialQueue::Work &work)
{
    const State *previous = t_currentQueue;
    t_currentQueue = state.get();
    work();
    work = nullptr;
    t_currentQueue = previous;
    std::lock_guard guard(state->mutex);
    state->running = false;
    state->settled.notify_all();
    // Only a worker that saw the claim needs waking: work queued meanwhile
    // woke it then. An idle worker sleeps on, so a caller that ran its own
    // item costs no thread switch.
    if (state->workerAwaitsRelease) {
        state->workerAwaitsRelease = false;
        state->wake.notify_all();
    }
}

void State::run()
{
    t_currentQueue = this;
    pthread_setname_np(pthread_self(), label.left(15).toUtf8().constData());

    // A manual clock's advance, or another clock becoming current, wakes the
    // worker to look at the time again.
    const int clockListener = Clock::addCurrentClockListener([this] {
        std::lock_guard guard(mutex);
        wake.notify_all();
        settled.notify_all();
    });

    std::unique_lock lock(mutex);
    while (!stopping) {
        bool manual = false;
        const Clock::TimePoint now = Clock::currentNow(&manual);
        if (!suspended && !running) {
            promoteDue(now);
            if (!ready.empty()) {
                SerialQueue::Work work = std::move(ready.front());
                ready.pop_front();
                running = true;
                lock.unlock();
                work();
                work = nullptr; // captured state goes away outside the lock
                lock.lock();
                running = false;
                settled.notify_all();
                continue;
            }
        }
        settled.notify_all();

        if (running) {
            // A caller runs an item itself; it wakes the worker when done
            // (waiting for a due deadline meanwhile would only spin).
            workerAwaitsRelease = true;
            wake.wait(lock);
        } else if (suspended || delayed.empty() || manual)
            wake.wait(lock);
        else
            wake.wait_for(lock, delayed.begin()->first - now);
    }
    lock.unlock();
    Clock::removeCurrentClockListener(clockListener);
    t_currentQueue = nullptr;
}

} // namespace

struct SerialQueue::Impl
{
    std::shared_ptr<State> state;
    std::thread worker;
};

SerialQueue::SerialQueue(const QString &label) : d(std::make_unique<Impl>())
{
    d->state = std::make_shared<State>();
    d->state->label = label;
    d->worker = std::thread([state = d->state] { state->run(); });
}

SerialQueue::~SerialQueue()
{
    State &s = *d->state;
    std::deque<Work> ready;
    std::multimap<Clock::TimePoint, Work> delayed;
    {
        std::lock_guard lock(s.mutex);
        s.stopping = true;
        s.wake.notify_all();
    }
    if (t_currentQueue == &s) {
        // Destroyed by its own work item: the worker ends after that item and
        // drops what is left with the shared state.
        d->worker.detach();
        return;
    }
    d->worker.join();
    std::unique_lock lock(s.mutex);
    s.settled.wait(lock, [&] { return !s.running; }); // an item run by a caller of sync
    ready.swap(s.ready);
    delayed.swap(s.delayed);
    s.settled.notify_all();
    // Pending work (and anything its captures release) is dropped here, after
    // the lock is released.
}

QString SerialQueue::label() const
{
    return d->state->label;
}

void SerialQueue::async(Work work)
{
    if (!work)
        return;
    State &s = *d->state;
    std::lock_guard lock(s.mutex);
    if (s.stopping)
        return;
    s.ready.push_back(std::move(work));
    s.wake.notify_all();
}

void SerialQueue::sync(Work work)
{
    if (!work)
        return;
    if (isCurrent()) {
        work();
        return;
    }
    State &s = *d->state;
    {
        std::unique_lock lock(s.mutex);
        if (s.claimIfIdle()) {
            lock.unlock();
            runClaimed(std::shared_ptr<State>(d->state), work);
            return;
        }
    }

    // Released when the item has run or was dropped (cancelPending, the
    // queue's destruction), so a waiter never hangs on cancelled work.
    struct Done
    {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
    };
    struct Signal
    {
        std::shared_ptr<Done> done;
        ~Signal()
        {
            std::lock_guard lock(done->mutex);
            done->done = true;
            done->cv.notify_all();
        }
    };
    auto done = std::make_shared<Done>();
    auto signal = std::make_shared<Signal>();
    signal->done = done;
    async([work = std::move(work), signal = std::move(signal)]() mutable {
        work();
        signal.reset();
    });
    std::unique_lock lock(done->mutex);
    done->cv.wait(lock, [&] { return done->done; });
}

void SerialQueue::runOrQueue(Work work)
{
    if (!work)
        return;
    if (isCurrent()) {
        async(std::move(work));
        return;
    }
    State &s = *d->state;
    {
        std::unique_lock lock(s.mutex);
        if (!s.claimIfIdle()) {
            if (s.stopping)
                return;
            s.ready.push_back(std::move(work));
            s.wake.notify_all();
            return;
        }
    }
    runClaimed(std::shared_ptr<State>(d->state), work);
}

void SerialQueue::after(Clock::Duration delay, Work work)
{
    if (!work)
        return;
    if (delay <= Clock::Duration::zero()) {
        async(std::move(work));
        return;
    }
    const Clock::TimePoint due = Clock::currentNow() + delay;
    State &s = *d->state;
    std::lock_guard lock(s.mutex);
    if (s.stopping)
        return;
    s.delayed.emplace(due, std::move(work));
    s.wake.notify_all();
}

void SerialQueue::suspend()
{
    std::lock_guard lock(d->state->mutex);
    d->state->suspended = true;
}

void SerialQueue::resume()
{
    State &s = *d->state;
    std::lock_guard lock(s.mutex);
    s.suspended = false;
    s.wake.notify_all();
}

bool SerialQueue::isSuspended() const
{
    std::lock_guard lock(d->state->mutex);
    return d->state->suspended;
}

void SerialQueue::cancelPending()
{
    State &s = *d->state;
    std::deque<Work> ready;
    std::multimap<Clock::TimePoint, Work> delayed;
    {
        std::lock_guard lock(s.mutex);
        ready.swap(s.ready);
        delayed.swap(s.delayed);
        s.settled.notify_all();
    }
}

void SerialQueue::waitUntilIdle()
{
    if (isCurrent())
        return; // the running item is the caller
    State &s = *d->state;
    std::unique_lock lock(s.mutex);
    s.settled.wait(lock, [&] {
        if (s.running)
            return false;
        return s.suspended || s.stopping || !s.hasDue(Clock::currentNow());
    });
}

int SerialQueue::pendingCount() const
{
    std::lock_guard lock(d->state->mutex);
    return static_cast<int>(d->state->ready.size() + d->state->delayed.size());
}

bool SerialQueue::isCurrent() const
{
    return t_currentQueue == d->state.get();
}

} // namespace qv
