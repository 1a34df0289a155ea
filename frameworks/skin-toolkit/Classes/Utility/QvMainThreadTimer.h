#pragma once
// A repeating main-thread timer whose first event comes after a delay of its
// own and the rest one period apart, on qv::Clock (a qv::MainQueueTimer once
// the first event has run). Invalidating it, or destroying it, drops every
// event not yet run. A period of zero or less runs no timer at all, since it
// would spin. Main thread.

#include "platform/foundation/Clock.h"

#include <functional>
#include <memory>

class QvMainThreadTimer
{
public:
    using Event = std::function<void()>;

    QvMainThreadTimer();
    ~QvMainThreadTimer();
    QvMainThreadTimer(const QvMainThreadTimer &) = delete;
    QvMainThreadTimer &operator=(const QvMainThreadTimer &) = delete;

    // Invalidates a running timer, then starts anew.
    void start(qv::Clock::Duration firstFire, qv::Clock::Duration period, Event event);
    void invalidate();
    [[nodiscard]] bool isValid() const;

    struct Run;

private:
    std::shared_ptr<Run> _run;
};
