#pragma once
// Waits for a process to end, on a pidfd (no polling of the id). Blocks the
// calling thread.

#include <chrono>

namespace qv {

enum class WaitOutcome { Ended, TimedOut };

class QvProcessWait
{
public:
    // Ended at once for an id of 0 or below and for an id that names no
    // process; TimedOut when the process still runs after the limit.
    [[nodiscard]] static WaitOutcome untilEnded(long long pid, std::chrono::milliseconds limit);
};

} // namespace qv
