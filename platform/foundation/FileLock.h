#pragma once
// A cross-process lock on a named lock file (flock). The lock is the open
// file's, so a holder that dies releases it. Not recursive; one object is
// used by one thread at a time.

#include "platform/foundation/Clock.h"

#include <QString>

#include <chrono>

namespace qv {

class FileLock
{
public:
    explicit FileLock(const QString &path);
    ~FileLock(); // unlocks
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    QString path() const;

    // One attempt; creates the lock file (mode 0600) and its folder when
    // missing. True at once when this object already holds the lock.
    [[nodiscard]] bool tryLock();
    // Tries, then waits pollInterval on Clock::current() between attempts,
    // until timeout (a negative timeout waits for ever). False at once when
    // the lock file cannot be opened, since waiting would not help.
    [[nodiscard]] bool lock(std::chrono::milliseconds timeout = std::chrono::milliseconds(-1),
                            std::chrono::milliseconds pollInterval = std::chrono::milliseconds(100));
    void unlock();
    bool isLocked() const;

private:
    QString _path;
    int _fd = -1;
};

} // namespace qv
