#pragma once
// A clock for tests: time moves only when advanced; a sleep advances it by
// the sleep's length and returns at once. Thread-safe.

#include "platform/kernel/IOClock.h"

#include <atomic>

namespace qv::kernel {

class ManualIOClock final : public IOClock
{
public:
    std::chrono::nanoseconds uptime() const override { return std::chrono::nanoseconds(m_now.load()); }
    void sleepFor(std::chrono::nanoseconds duration) override { advance(duration); }
    void advance(std::chrono::nanoseconds duration) { m_now.fetch_add(duration.count()); }
    // Total time slept or advanced so far.
    std::chrono::nanoseconds elapsed() const { return uptime(); }

private:
    std::atomic<std::int64_t> m_now{0};
};

// Installs a clock for the lifetime of the object.
class ScopedIOClock
{
public:
    explicit ScopedIOClock(IOClock &clock) { IOClock::setCurrent(&clock); }
    ~ScopedIOClock() { IOClock::setCurrent(nullptr); }
    ScopedIOClock(const ScopedIOClock &) = delete;
    ScopedIOClock &operator=(const ScopedIOClock &) = delete;
};

} // namespace qv::kernel
