#pragma once
// The main queue: work handed to the thread of the Qt application object and
// run by its event loop, in submission order. Without an application object
// async and after drop the work (with a warning) and sync runs it inline.

#include "platform/foundation/Clock.h"

#include <functional>

namespace qv {

class MainQueue
{
public:
    using Work = std::function<void()>;

    static void async(Work work);
    // Runs on the main thread and waits; inline when already on it.
    static void sync(Work work);
    // Runs after the delay (real time, through a QTimer on the main thread).
    static void after(Clock::Duration delay, Work work);
    static bool isMainThread();
};

} // namespace qv
