#pragma once
// What the cloud sync's tests against the test cloud service share: waiting
// with the event loop turning, and a private session bus with the store
// plug-in in a temporary root for the whole test program (installed with
// ::testing::AddGlobalTestEnvironment(new CloudSyncBusAndStore)).
#include "platform/foundation/DistributedNotificationCenter.h"
#include "plugins/core-storage/tests/BundleTestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace qv::updater::testing {

template<typename Predicate>
bool spinUntil(Predicate done, std::chrono::milliseconds timeout = std::chrono::seconds(30))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline void spinFor(std::chrono::milliseconds time)
{
    (void)spinUntil([] { return false; }, time);
}

class CloudSyncBusAndStore : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_bus.setProgram(QStringLiteral("dbus-daemon"));
        m_bus.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        m_bus.start();
        ASSERT_TRUE(m_bus.waitForStarted(10000));
        ASSERT_TRUE(m_bus.waitForReadyRead(10000));
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.readLine().trimmed());
        ASSERT_TRUE(m_root.isValid());
        qputenv("QV_SHARED_SUPPORT_DIR", m_root.path().toUtf8());
        ASSERT_TRUE(qv::test::installBundle(m_root.path()));
        ASSERT_TRUE(qv::DistributedNotificationCenter::defaultCenter().isConnected()) << "no session bus";
    }
    void TearDown() override
    {
        m_bus.terminate();
        m_bus.waitForFinished(5000);
    }

private:
    QProcess m_bus;
    QTemporaryDir m_root;
};

} // namespace qv::updater::testing
