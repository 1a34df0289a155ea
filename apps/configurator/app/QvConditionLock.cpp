#include "apps/configurator/app/QvConditionLock.h"

void QvConditionLock::lock()
{
    std::unique_lock guard(mMutex);
    mChanged.wait(guard, [this] { return !mLocked; });
    mLocked = true;
}

bool QvConditionLock::lockWhenCondition(int condition, std::chrono::milliseconds timeout)
{
    std::unique_lock guard(mMutex);
    if (!mChanged.wait_for(guard, timeout, [&] { return !mLocked && mCondition == condition; }))
        return false;
    mLocked = true;
    return true;
}

void QvConditionLock::unlock()
{
    {
        std::lock_guard guard(mMutex);
        mLocked = false;
    }
    mChanged.notify_all();
}

void QvConditionLock::unlockWithCondition(int condition)
{
    {
        std::lock_guard guard(mMutex);
        mLocked = false;
        mCondition = condition;
    }
    mChanged.notify_all();
}

int QvConditionLock::condition() const
{
    std::lock_guard guard(mMutex);
    return mCondition;
}
