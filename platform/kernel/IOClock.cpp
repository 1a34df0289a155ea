#include "platform/kernel/IOClock.h"

#include <atomic>
#include <thread>

namespace qv::kernel {

namespace {
class SystemIOClock final : public IOClock
{
public:
    std::chrono::nanoseconds uptime() const override
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    void sleepFor(std::chrono::nanoseconds duration) override { std::this_thread::sleep_for(duration); }
};

SystemIOClock &systemClock()
{
    static SystemIOClock clock;
    return clock;
}

std::atomic<IOClock *> &installed()
{
    static std::atomic<IOClock *> clock{nullptr};
    return clock;
}
} // namespace

IOClock &IOClock::current()
{
    IOClock *clock = installed().load(std::memory_order_acquire);
    return clock ? *clock : systemClock();
}

void IOClock::setCurrent(IOClock *clock)
{
    installed().store(clock, std::memory_order_release);
}

void IOSleep(std::uint32_t milliseconds)
{
    IOClock::current().sleepFor(std::chrono::milliseconds(milliseconds));
}

std::uint64_t IOUptimeNanoseconds()
{
    return static_cast<std::uint64_t>(IOClock::current().uptime().count());
}

} // namespace qv::kernel
