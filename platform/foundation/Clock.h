#pragma once
// The clock that timed waits and delayed work read. Production code uses the
// system clock; tests install a ManualClock so that waits of seconds or
// minutes pass at once. Thread-safe.

#include <chrono>
#include <functional>
#include <memory>

namespace qv {

class Clock
{
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    // Blocks for the duration (a manual clock advances itself instead).
    virtual void sleepFor(Duration d) = 0;
    // Called (on the advancing thread) whenever a manual clock moves on, so
    // that waiters can look at the time again. The system clock never calls
    // it. A listener may add or remove listeners; once removal returns, the
    // listener is not running on another thread and is not called again.
    using AdvanceListener = std::function<void()>;
    virtual int addAdvanceListener(AdvanceListener) { return 0; }
    virtual void removeAdvanceListener(int) {}
    virtual bool isManual() const { return false; }

    // The clock in use; the system clock unless a test installed another.
    static Clock &current();
    // Installs a clock (nullptr goes back to the system clock). The caller
    // keeps ownership and must outlive every use.
    static void setCurrent(Clock *clock);

    // For waiters on other threads (queue workers) that must not hold on to
    // one clock object, since a test's clock may come and go while they wait.
    // The current clock's time, read so that it cannot be replaced and
    // destroyed meanwhile; *manual tells whether it is a manual clock.
    static TimePoint currentNow(bool *manual = nullptr);
    // Called (on the calling thread) when the current clock advances and
    // whenever another clock becomes current. Same rules as advance listeners.
    static int addCurrentClockListener(AdvanceListener listener);
    static void removeCurrentClockListener(int id);
};

class SystemClock final : public Clock
{
public:
    TimePoint now() const override;
    void sleepFor(Duration d) override;
};

// Time moves only when advance() or sleepFor() is called.
class ManualClock final : public Clock
{
public:
    ManualClock();
    ~ManualClock() override;
    TimePoint now() const override;
    void sleepFor(Duration d) override; // advances by d and returns
    void advance(Duration d);           // a negative step counts as zero
    int addAdvanceListener(AdvanceListener listener) override;
    void removeAdvanceListener(int id) override;
    bool isManual() const override { return true; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Installs a clock for the lifetime of the object (tests); scopes nest.
class ScopedClock
{
public:
    explicit ScopedClock(Clock &clock) : m_previous(&Clock::current()) { Clock::setCurrent(&clock); }
    ~ScopedClock() { Clock::setCurrent(m_previous); }
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

private:
    Clock *m_previous;
};

} // namespace qv
