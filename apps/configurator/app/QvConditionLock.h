#pragma once
// A lock with a number condition: lockWhenCondition() waits, at most for a
// time-out, until the condition has a value and takes the lock;
// unlockWithCondition() sets the condition and wakes the waiters. Any thread.

#include <chrono>
#include <condition_variable>
#include <mutex>

class QvConditionLock
{
public:
    explicit QvConditionLock(int condition = 0) : mCondition(condition) {}
    QvConditionLock(const QvConditionLock &) = delete;
    QvConditionLock &operator=(const QvConditionLock &) = delete;

    void lock();
    // False when the condition did not come within the time-out (the lock is
    // then not held).
    [[nodiscard]] bool lockWhenCondition(int condition, std::chrono::milliseconds timeout);
    void unlock();
    void unlockWithCondition(int condition);
    [[nodiscard]] int condition() const;

private:
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    bool mLocked = false;
    int mCondition;
};
