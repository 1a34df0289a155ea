#include "engine/devices/QvDriverInterfaceComm.h"
#include "engine/devices/QvDriverInterfaceCommProtocol.h"

#include "testing/driver-fake/QvFakeDriverHost.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>

namespace {

class MessageRecorder final : public QvDriverInterfaceCommProtocol
{
public:
    void messageReceivedFromDriver(QByteArrayView message) override
    {
        std::lock_guard guard(lock);
        messages.append(message.toByteArray());
        changed.notify_all();
    }
    bool waitFor(int count)
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(5), [&] { return messages.size() >= count; });
    }
    QList<QByteArray> received()
    {
        std::lock_guard guard(lock);
        return messages;
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    QList<QByteArray> messages;
};

class DriverLinkTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QString socketPath = folder.filePath(QStringLiteral("host.socket"));
    MessageRecorder recorder;
    std::shared_ptr<QvFakeMouseAcceleration> acceleration = std::make_shared<QvFakeMouseAcceleration>();

    std::shared_ptr<QvDriverInterfaceComm> link(quint16 pid, MessageRecorder *delegate = nullptr)
    {
        return QvDriverInterfaceComm::initWithPID(pid, 1, delegate ? delegate : &recorder, acceleration, socketPath);
    }
};

} // namespace

TEST_F(DriverLinkTest, MethodZeroAnswersInPlaceAndNotificationsReachOnlyTheirLink)
{
    QvFakeDriverHost host(socketPath);
    ASSERT_TRUE(host.isListening());
    host.setResponder([](quint16 pid, quint32 selector, QByteArray &request) -> qint32 {
        if (selector != 0)
            return 1;
        request[0] = char(pid & 0xFF);
        request.truncate(2);
        return request.at(1) == char(0xEE) ? 5 : 0;
    });
    MessageRecorder other;
    auto keyboard = link(0x0601);
    auto second = link(0x0602, &other);
    ASSERT_TRUE(keyboard && second);

    quint8 request[4] = {0, 9, 9, 9};
    EXPECT_EQ(keyboard->sendRequest(request), 0);
    EXPECT_EQ(request[0], 0x01);
    EXPECT_EQ(request[2], 9); // a shorter answer leaves the rest
    quint8 refused[2] = {0, 0xEE};
    EXPECT_EQ(keyboard->sendRequest(refused), 252);
    EXPECT_EQ(host.requests().size(), 2);

    ASSERT_TRUE(keyboard->listenToAsyncMessages());
    ASSERT_TRUE(second->listenToAsyncMessages());
    EXPECT_EQ(host.sendNotification(0x0601, QByteArray("\x01mapping", 8)), 1);
    EXPECT_EQ(host.sendNotification(0x0601, QByteArray("second")), 1);
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(recorder.received(), (QList<QByteArray> {QByteArray("\x01mapping", 8), QByteArray("second")}));
    EXPECT_TRUE(other.received().isEmpty());

    keyboard->closeDevice();
    EXPECT_EQ(keyboard->sendRequest(request), 252);
    (void)host.sendNotification(0x0601, QByteArray("late"));
    EXPECT_EQ(recorder.received().size(), 2);
}

TEST_F(DriverLinkTest, WithoutDriverHostRequestsAnswer252)
{
    EXPECT_FALSE(QvDriverInterfaceComm::initWithPID(0x0603, 0, &recorder, acceleration, socketPath));
    EXPECT_FALSE(QvDriverInterfaceComm::initWithPID(0x0603, 1, nullptr, acceleration, socketPath));
    auto lonely = link(0x0603);
    ASSERT_TRUE(lonely);
    EXPECT_FALSE(lonely->listenToAsyncMessages());
    quint8 request[3] = {1, 2, 3};
    EXPECT_EQ(lonely->sendRequest(request), 252);
    EXPECT_EQ(request[0], 1);
}

TEST_F(DriverLinkTest, ClosingWakesARequestThatWaitsForASilentHost)
{
    QvFakeDriverHost host(socketPath);
    host.setSilent(true);
    auto silent = link(0x0604);
    ASSERT_TRUE(silent->listenToAsyncMessages());
    std::atomic<int> result {-1};
    std::thread sender([&] {
        quint8 request[2] = {1, 2};
        result = silent->sendRequest(request);
    });
    while (host.requests().isEmpty())
        std::this_thread::yield();
    silent->closeDevice();
    sender.join();
    EXPECT_EQ(result.load(), 252);
}

TEST_F(DriverLinkTest, AccelerationGoesToTheAccelerationSetting)
{
    auto mouse = link(0x0605);
    mouse->setAccelerationWithValue(0.6875);
    EXPECT_EQ(acceleration->values(), QList<double> {0.6875});

    testing::internal::CaptureStderr();
    EXPECT_FALSE(QvMouseAcceleration::desktop()->setMouseAcceleration(1.0));
    (void)QvMouseAcceleration::desktop()->setMouseAcceleration(1.0);
    const std::string said = testing::internal::GetCapturedStderr();
    // Said at most once per process; it may have been said before this test.
    EXPECT_TRUE(said.empty() || said == QvMouseAcceleration::kNotAppliedMessage);
}
