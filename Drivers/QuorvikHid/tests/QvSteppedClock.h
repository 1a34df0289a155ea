#pragma once
// A driver clock for tests whose sleepers wait until the test moves the
// time past their deadline, so threads that sleep between steps can be
// run step by step.

#include "platform/kernel/IOClock.h"
#include "platform/kernel/IOKernelThread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace qv::test {

using namespace std::chrono_literals;

class SteppedClock final : public kernel::IOClock
{
public:
    std::chrono::nanoseconds uptime() const override
    {
        std::lock_guard guard(m_lock);
        return m_now;
    }
    void sleepFor(std::chrono::nanoseconds duration) override
    {
        std::unique_lock guard(m_lock);
        if (m_released)
            return;
        const auto deadline = m_now + duration;
        const auto entry = m_deadlines.insert(deadline);
        m_changed.notify_all();
        m_changed.wait(guard, [&] { return m_now >= deadline || m_released; });
        m_deadlines.erase(entry);
    }
    void advance(std::chrono::nanoseconds step)
    {
        std::lock_guard guard(m_lock);
        m_now += step;
        m_changed.notify_all();
    }
    // Sleeps return at once from now on.
    void release()
    {
        std::lock_guard guard(m_lock);
        m_released = true;
        m_changed.notify_all();
    }
    // Waits (in real time, bounded) until every driver thread sleeps
    // towards a deadline still ahead.
    bool waitIdle()
    {
        std::unique_lock guard(m_lock);
        for (int i = 0; i < 10000; ++i) {
            const auto ahead = std::count_if(m_deadlines.begin(), m_deadlines.end(),
                                             [&](auto deadline) { return deadline > m_now; });
            if (ahead == kernel::IOKernelThread::runningCount())
                return true;
            m_changed.wait_for(guard, 1ms);
        }
        return false;
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::chrono::nanoseconds m_now{0};
    std::multiset<std::chrono::nanoseconds> m_deadlines;
    bool m_released = false;
};

} // namespace qv::test
