#include "platform/foundation/FileLock.h"

#include "platform/foundation/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qv {

namespace {

enum class Attempt { Locked, Busy, Failed };

// One attempt on the lock file; *fd holds the open, locked file on success.
// The descriptor is close-on-exec so that children never inherit the lock.
Attempt attemptLock(const QString &path, int *fd)
{
    if (path.isEmpty())
        return Attempt::Failed;
    const QString folder = QFileInfo(path).path();
    if (!Paths::ensureFolder(folder))
        return Attempt::Failed;
    int handle = -1;
    do {
        handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0)
        return Attempt::Failed;
    int rc = -1;
    do {
        rc = ::flock(handle, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(handle);
        return busy ? Attempt::Busy : Attempt::Failed;
    }
    *fd = handle;
    return Attempt::Locked;
}

} // namespace

FileLock::FileLock(const QString &path)
    : _path(path)
{
}

FileLock::~FileLock()
{
    unlock();
}

QString FileLock::path() const
{
    return _path;
}

bool FileLock::tryLock()
{
    if (_fd >= 0)
        return true;
    return attemptLock(_path, &_fd) == Attempt::Locked;
}

bool FileLock::lock(std::chrono::milliseconds timeout, std::chrono::milliseconds pollInterval)
{
    if (_fd >= 0)
        return true;
    Clock &clock = Clock::current();
    const Clock::TimePoint start = clock.now();
    const auto poll = std::max(pollInterval, std::chrono::milliseconds(1));
    for (;;) {
        switch (attemptLock(_path, &_fd)) {
        case Attempt::Locked:
            return true;
        case Attempt::Failed:
            return false; // waiting would not help
        case Attempt::Busy:
            break;
        }
        Clock::Duration wait = poll;
        if (timeout.count() >= 0) {
            const Clock::Duration left = timeout - (clock.now() - start);
            if (left <= Clock::Duration::zero())
                return false;
            wait = std::min(wait, left);
        }
        clock.sleepFor(wait);
    }
}

void FileLock::unlock()
{
    if (_fd < 0)
        return;
    ::flock(_fd, LOCK_UN);
    ::close(_fd);
    _fd = -1;
}

bool FileLock::isLocked() const
{
    return _fd >= 0;
}

} // namespace qv
