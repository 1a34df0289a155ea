#pragma once
// A serial dispatch queue: one worker thread runs submitted work one item at
// a time in submission order (a waiting caller of an idle queue runs its own
// item, see sync). Delayed work runs when Clock::current() passes
// its deadline. Suspending stops the start of new items (the running one
// finishes). Destruction finishes the running item, drops what is pending
// and joins the worker (from its own work item, the worker ends after it).

#include "platform/foundation/Clock.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace qv {

class SerialQueue
{
public:
    using Work = std::function<void()>;

    explicit SerialQueue(const QString &label);
    ~SerialQueue();
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    QString label() const;

    void async(Work work);
    // Runs the work as the queue's next item and waits for it; runs it inline
    // when called from the queue's own thread (no self-deadlock). When
    // nothing is running or due, the calling thread runs it itself, still one
    // item at a time with the queue's others and with isCurrent() true, so
    // that a caller that would only wait costs no thread switch. Returns
    // without running it when the item is dropped (cancelPending,
    // destruction).
    void sync(Work work);
    // For short work the caller need not wait for: run at once on the
    // calling thread as sync does when the queue is idle, else queued as
    // async (also from the queue's own thread).
    void runOrQueue(Work work);
    // Runs the work once Clock::current() has moved on by the delay.
    void after(Clock::Duration delay, Work work);

    void suspend();
    void resume();
    bool isSuspended() const;

    // Drops every pending item that has not started.
    void cancelPending();
    // Blocks until nothing is running or pending (delayed items that are not
    // yet due do not count). When suspended it waits only for the running
    // item; from the queue's own thread it returns at once.
    void waitUntilIdle();
    // Number of items queued and not yet started (delayed ones included).
    int pendingCount() const;

    // True when called from this queue's worker thread.
    bool isCurrent() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qv
