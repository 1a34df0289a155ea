// The reachability over whatever backend this machine has: a status of 0 or
// 1, and notices that start and stop.
#include "platform/network/QtNetworkReachability.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QtNetworkReachabilityTests, AMonitorAnswersZeroOrOneAndItsNoticesStartAndStop)
{
    auto monitor = QtNetworkReachability::forInternet();
    if (!monitor)
        GTEST_SKIP() << "no reachability backend on this machine";
    const int status = monitor->currentStatus();
    EXPECT_TRUE(status == 0 || status == 1);
    EXPECT_FALSE(monitor->startNotifier({}));
    EXPECT_TRUE(monitor->startNotifier([] {}));
    monitor->stopNotifier();
    monitor->stopNotifier();
}

} // namespace
} // namespace qv
