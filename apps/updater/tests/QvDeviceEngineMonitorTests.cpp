// The engine watchdog over a manual clock, with a port of the test's own.
#include "apps/updater/QvDeviceEngineMonitor.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/messageport/MessagePortServer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace QvDeviceEngineMonitorTests {
namespace {

using qv::updater::QvDeviceEngineMonitor;

class QvDeviceEngineMonitorTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        monitor.setPortName(QStringLiteral("QvWatchdogTestPort"));
        monitor.setLauncher([this] { ++launches; });
    }
    void TearDown() override
    {
        monitor.stop();
        monitor.setLauncher({});
    }
    void pass(std::chrono::milliseconds step)
    {
        clock.advance(step);
        qv::MainQueueTimer::waitUntilIdle();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    qv::ManualClock clock;
    qv::ScopedClock scoped {clock};
    QvDeviceEngineMonitor &monitor = QvDeviceEngineMonitor::sharedInstance();
    int launches = 0;
};

TEST_F(QvDeviceEngineMonitorTests, AMissingPortStartsTheEngineAtOnceAndEveryTwoSeconds)
{
    monitor.startDeviceEngineProcessMonitoring();
    monitor.startDeviceEngineProcessMonitoring(); // a restart, not a second timer
    pass(std::chrono::milliseconds(0));
    EXPECT_EQ(launches, 2); // one first tick per start
    EXPECT_TRUE(monitor.isRunning());
    pass(std::chrono::milliseconds(1900));
    EXPECT_EQ(launches, 2);
    pass(std::chrono::milliseconds(100));
    EXPECT_EQ(launches, 3);
    pass(std::chrono::seconds(2));
    EXPECT_EQ(launches, 4);
}

TEST_F(QvDeviceEngineMonitorTests, ALivePortStartsNothing)
{
    auto server = qv::MessagePortServer::create(QStringLiteral("QvWatchdogTestPort"),
                                                [](qint32, const QByteArray &) {});
    ASSERT_TRUE(server);
    monitor.startDeviceEngineProcessMonitoring();
    pass(std::chrono::milliseconds(0));
    pass(std::chrono::seconds(4));
    EXPECT_EQ(launches, 0);
    server.reset();
    pass(std::chrono::seconds(2));
    EXPECT_EQ(launches, 1);
}

} // namespace
} // namespace QvDeviceEngineMonitorTests
