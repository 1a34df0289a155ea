#pragma once
// Plain and recursive locks, usable with std::lock_guard / std::unique_lock.

#include <mutex>

namespace qv::kernel {

class IOLock
{
public:
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool try_lock() { return m_mutex.try_lock(); }

private:
    std::mutex m_mutex;
};

class IORecursiveLock
{
public:
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool try_lock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

using IOLockGuard = std::lock_guard<IOLock>;

} // namespace qv::kernel
