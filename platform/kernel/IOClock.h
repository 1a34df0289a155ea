#pragma once
// The clock that the driver framework reads: uptime for time stamps and the
// sleeps of driver threads. The system clock unless a test installs a manual
// one. Thread-safe.

#include <chrono>
#include <cstdint>

namespace qv::kernel {

class IOClock
{
public:
    virtual ~IOClock() = default;
    virtual std::chrono::nanoseconds uptime() const = 0;
    virtual void sleepFor(std::chrono::nanoseconds duration) = 0;

    static IOClock &current();
    // nullptr goes back to the system clock; the caller keeps ownership.
    static void setCurrent(IOClock *clock);
};

// Sleeps the calling thread for the given milliseconds on the current clock.
void IOSleep(std::uint32_t milliseconds);
// Uptime in nanoseconds on the current clock (report time stamps).
std::uint64_t IOUptimeNanoseconds();

} // namespace qv::kernel
