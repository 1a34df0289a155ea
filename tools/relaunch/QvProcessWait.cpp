#include "tools/relaunch/QvProcessWait.h"

#include <cerrno>
#include <climits>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace qv {

namespace {

using Clock = std::chrono::steady_clock;

int openPidfd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    errno = ENOSYS;
    return -1;
#endif
}

// Without pidfds (an old kernel): ask once a second, still bounded.
WaitOutcome pollById(pid_t pid, Clock::time_point deadline)
{
    for (;;) {
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            return WaitOutcome::Ended;
        if (Clock::now() >= deadline)
            return WaitOutcome::TimedOut;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

} // namespace

WaitOutcome QvProcessWait::untilEnded(long long pid, std::chrono::milliseconds limit)
{
    // 0 and negative ids name process groups, never the one process.
    if (pid <= 0 || pid > INT_MAX)
        return WaitOutcome::Ended;
    const auto deadline = Clock::now() + limit;
    const int fd = openPidfd(pid_t(pid));
    if (fd < 0) {
        if (errno == ESRCH)
            return WaitOutcome::Ended;
        return pollById(pid_t(pid), deadline);
    }
    WaitOutcome outcome = WaitOutcome::TimedOut;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        struct pollfd entry { fd, POLLIN, 0 };
        const int step = left.count() > INT_MAX ? INT_MAX : int(left.count());
        const int ready = ::poll(&entry, 1, step);
        if (ready > 0) {
            outcome = WaitOutcome::Ended;
            break;
        }
        if (ready < 0 && errno != EINTR)
            break;
    }
    ::close(fd);
    return outcome;
}

} // namespace qv
