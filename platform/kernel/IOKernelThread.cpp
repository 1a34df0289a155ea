#include "platform/kernel/IOKernelThread.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace qv::kernel {

namespace {
struct Counter
{
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;
};

Counter &counter()
{
    static Counter c;
    return c;
}
} // namespace

bool IOKernelThread::start(std::function<void()> body)
{
    auto &c = counter();
    {
        std::lock_guard guard(c.lock);
        ++c.running;
    }
    try {
        std::thread([body = std::move(body)]() {
            body();
            auto &c = counter();
            std::lock_guard guard(c.lock);
            --c.running;
            c.ended.notify_all();
        }).detach();
    } catch (const std::system_error &) {
        std::lock_guard guard(c.lock);
        --c.running;
        return false;
    }
    return true;
}

int IOKernelThread::runningCount()
{
    auto &c = counter();
    std::lock_guard guard(c.lock);
    return c.running;
}

bool IOKernelThread::waitForAll(std::chrono::milliseconds limit)
{
    auto &c = counter();
    std::unique_lock guard(c.lock);
    return c.ended.wait_for(guard, limit, [&] { return c.running == 0; });
}

} // namespace qv::kernel
