// The relay between the store's callbacks and a device manager that may
// leave while a callback runs on another thread.
#include "engine/manager/QvCoreDataDelegateRelay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace QvCoreDataDelegateRelayTests {
namespace {

// Blocks in its first profile callback until released.
struct BlockingTarget : qv::QvCoreDataDeviceProtocol
{
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> calls {0};
    std::atomic<bool> finished {false};

    void profilesUpdatedWithUUID(const QString &, int) override
    {
        if (calls++ == 0) {
            entered.set_value();
            released.wait();
        }
        finished = true;
    }
    void userUpdateWithType(int) override { ++calls; }
};

TEST(QvCoreDataDelegateRelayTests, ALeavingTargetWaitsForItsRunningCallbackAndGetsNoMore)
{
    QvCoreDataDelegateRelay relay;
    relay.userUpdateWithType(6); // no target yet: nothing happens

    BlockingTarget target;
    relay.setTarget(&target);
    std::thread store([&relay] { relay.profilesUpdatedWithUUID(QStringLiteral("p1"), 4); });
    target.entered.get_future().wait();

    std::atomic<bool> cleared {false};
    std::thread leaving([&] {
        relay.setTarget(nullptr);
        cleared = true;
    });
    // Clearing cannot finish while the callback runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(cleared);
    target.release.set_value();
    leaving.join();
    store.join();
    EXPECT_TRUE(target.finished);
    EXPECT_TRUE(cleared);

    relay.userUpdateWithType(7);
    relay.profilesUpdatedWithUUID(QStringLiteral("p1"), 4);
    EXPECT_EQ(target.calls, 1);
}

} // namespace
} // namespace QvCoreDataDelegateRelayTests
