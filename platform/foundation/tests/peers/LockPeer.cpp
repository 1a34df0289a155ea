// Takes the lock file given as the first argument and holds it until it is
// killed (or a minute passes). With a second argument, it then starts that
// program (with the argument "30") as a child that outlives it. It prints one
// line: "locked" or "locked <child pid>"; "busy" (exit 2) when the lock is
// held elsewhere.
#include "platform/foundation/FileLock.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <thread>

#include <spawn.h>

extern char **environ;

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: LockPeer <lock file> [program]\n");
        return 1;
    }
    qv::FileLock lock(QString::fromLocal8Bit(argv[1]));
    if (!lock.tryLock()) {
        std::printf("busy\n");
        std::fflush(stdout);
        return 2;
    }
    if (argc == 3) {
        // posix_spawn keeps every descriptor that is not close-on-exec.
        char *const arguments[] = {argv[2], const_cast<char *>("30"), nullptr};
        pid_t child = -1;
        if (::posix_spawn(&child, argv[2], nullptr, nullptr, arguments, environ) != 0) {
            std::fprintf(stderr, "cannot start %s\n", argv[2]);
            return 1;
        }
        std::printf("locked %d\n", int(child));
    } else {
        std::printf("locked\n");
    }
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::minutes(1));
    return 0;
}
