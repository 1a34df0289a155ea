#pragma once
// What the cloud sync's tests against the test cloud service share: waiting
// with the event loop turning, a helper process spoken to line by line, and
// a private session bus with the store plug-in in a temporary root for the
// whole test program (installed with
// ::testing::AddGlobalTestEnvironment(new CloudSyncBusAndStore)).
#include "platform/foundation/DistributedNotificationCenter.h"
#include "plugins/core-storage/tests/BundleTestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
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

// A helper process (SyncStorePeer, StoragePeer) that says "ready" first and
// then answers or reports one line at a time.
class PeerProcess
{
public:
    ~PeerProcess() { stop(); }

    bool start(const QString &program)
    {
        m_process.setProgram(program);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        return spinUntil([&] { return m_process.canReadLine(); }) && m_process.readLine().trimmed() == "ready";
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("quit\n");
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The lines said so far.
    const QStringList &lines()
    {
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine().trimmed());
        return m_lines;
    }

    // A command of a store peer; the code of its "done <code>" answer, -100 without one.
    int ask(const QString &command)
    {
        const qsizetype before = lines().size();
        m_process.write(command.toUtf8() + '\n');
        EXPECT_TRUE(spinUntil([&] { return lines().size() > before; })) << command.toStdString();
        const QString line = m_lines.value(before);
        return line.startsWith(QLatin1String("done ")) ? line.mid(5).toInt() : -100;
    }

private:
    QProcess m_process;
    QStringList m_lines;
};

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
