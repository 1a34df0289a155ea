#pragma once
// A driver probe that answers what the test set and counts its questions.
// Any thread.

#include "Common/QvDriverProbe.h"

#include <atomic>

class QvFakeDriverProbe final : public QvDriverProbe
{
public:
    QvFakeDriverProbe(int status, bool loaded) : mStatus(status), mLoaded(loaded) {}

    int kextutil() override
    {
        ++kextutilCalls;
        return mStatus;
    }
    bool isDriverLoaded() override
    {
        ++loadedCalls;
        return mLoaded;
    }

    std::atomic<int> kextutilCalls {0};
    std::atomic<int> loadedCalls {0};

private:
    int mStatus;
    bool mLoaded;
};
