#pragma once
// Detached driver threads. Each thread is counted while it runs, so that a
// host or a test can wait until every driver thread has ended.

#include <chrono>
#include <functional>

namespace qv::kernel {

class IOKernelThread
{
public:
    // Starts the function on a thread of its own; false when no thread could
    // be made.
    [[nodiscard]] static bool start(std::function<void()> body);
    static int runningCount();
    // Waits until no driver thread runs or the real-time limit passes;
    // answers whether all ended.
    static bool waitForAll(std::chrono::milliseconds limit);
};

} // namespace qv::kernel
