// The product command queues: execution through the dispatcher to a device
// that answers, the reply notification, the retry rule, detached devices,
// suspend, resume and clearing from several threads.
#include "engine/devices/QvCommandQueue.h"
#include "engine/devices/QvCommandQueueAdapter.h"
#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvPlatformRegistry.h"
#include "engine/devices/tests/DeviceTestSupport.h"
#include "testing/device-fakes/QvScriptedPlatform.h"

#include <QByteArray>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

class QvCommandQueueTest : public DeviceTest
{
protected:
    const quint16 pid = freshProductID();

    std::shared_ptr<QvDevice> attachedDevice(quint16 productID)
    {
        std::shared_ptr<QvDevice> device = makeDevice(productID);
        attach(*device);
        return device;
    }

    void TearDown() override { QvCommandQueue::resumeAllOperations(); }
};

TEST_F(QvCommandQueueTest, RecordForFakeDeviceGivesReplyNotification)
{
    QvScriptedPlatform platform(QvScriptedPlatform::exchange(8));
    QvPlatformRegistry::Override registered(0x2500, &platform);
    links.configureHIDLink = [](QvFakeHIDLink &link) {
        // The device answers each byte plus 0x10.
        link.setResponder([](const QvFakeHIDLink::Report &sent) {
            QByteArray answer = sent.bytes;
            for (char &c : answer)
                c = char(c + 0x10);
            return std::optional<QByteArray>(answer);
        });
    };
    std::shared_ptr<QvDevice> device = attachedDevice(pid);
    ReplyCollector replies(QStringLiteral("CommandReplyDeviceLED"));

    const CommandRecord record =
        makeRecord(0x2500, 0x00, 0x0081, 10, "CommandReplyDeviceLED", bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    QvCommandQueue::executeCommandToDevice(device.get(), record.toData());
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);

    ASSERT_EQ(replies.count(), 1);
    const CommandReplyNotification reply = replies.replies().first();
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.pid, pid);
    EXPECT_FALSE(replies.objects().first().isValid()); // no object after a success

    QByteArray expected(520, '\0');
    expected.replace(0, 7, bytes({0x00, 0x25, 0x00, 0x00, 0x81, 0x00, 0x00}));
    expected.replace(264, 8, bytes({0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18}));
    EXPECT_EQ(reply.reply.toData().toHex(), expected.toHex());

    const QList<QvFakeHIDLink::Report> sent = links.lastHIDLink()->sent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().reportType, 2);
    EXPECT_EQ(sent.first().bytes, bytes({1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(QvCommandQueueTest, FailureReplyCarriesNoReplyBytesAndTheQueueObject)
{
    QvScriptedPlatform platform([](QvPlatformMethod, QvDevice *, const quint8 *, quint8 *reply) {
        reply[0] = 0xAA; // a partial answer
        return int(QvCommandResult::sendFailed);
    });
    QvPlatformRegistry::Override registered(0x2500, &platform);
    std::shared_ptr<QvDevice> device = attachedDevice(pid);
    ReplyCollector replies(QStringLiteral("CommandReply"));

    QvCommandQueue::executeCommandToDevice(device.get(), makeRecord(0x2500, 0x07, 0x0780, 10, "CommandReply").toData());
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);

    ASSERT_EQ(replies.count(), 1);
    const CommandReplyNotification reply = replies.replies().first();
    EXPECT_EQ(reply.status, 252);
    EXPECT_EQ(reply.reply.toData().mid(264), QByteArray(256, '\0'));
    EXPECT_EQ(reply.reply.command(), 0x0780);
    EXPECT_EQ(replies.objects().first(), QVariant(QStringLiteral("QvCommandQueue")));
}

struct RetryCase
{
    friend void PrintTo(const RetryCase &row, std::ostream *os) { *os << row.name; }
    const char *name;
    quint16 platform;
    quint8 commandClass;
    quint16 command;
    quint8 attempts;
    QList<int> results; // the platform's answers, the last repeating
    int expectedCalls;
    int expectedStatus;
    std::chrono::milliseconds expectedPauses;
};

class QvCommandQueueRetryTest : public QvCommandQueueTest, public ::testing::WithParamInterface<RetryCase>
{
};

TEST_P(QvCommandQueueRetryTest, FollowsTheAttemptRule)
{
    const RetryCase &row = GetParam();
    QvScriptedPlatform platform(QvScriptedPlatform::answers(row.results));
    QvPlatformRegistry::Override registered(row.platform, &platform);
    std::shared_ptr<QvDevice> device = attachedDevice(pid);
    ReplyCollector replies(QStringLiteral("CommandReply"));

    const auto before = clock.now();
    QvCommandQueue::executeCommandToDevice(
        device.get(), makeRecord(row.platform, row.commandClass, row.command, row.attempts, "CommandReply").toData());
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);

    EXPECT_EQ(platform.callCount(), row.expectedCalls);
    ASSERT_EQ(replies.count(), 1);
    EXPECT_EQ(replies.replies().first().status, row.expectedStatus);
    EXPECT_EQ(clock.now() - before, std::chrono::duration_cast<qv::Clock::Duration>(row.expectedPauses));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QvCommandQueueRetryTest,
    ::testing::Values(
        RetryCase {"AttemptCountZeroRunsOnce", 0x2500, 0x00, 0x0081, 0, {253}, 1, 253, 0ms},
        RetryCase {"DeviceFailureRetriedUpToTheCount", 0x2500, 0x00, 0x0081, 10, {253}, 10, 253, 0ms},
        RetryCase {"TransactionMismatchRetriedUpToTheCount", 0x2500, 0x00, 0x0081, 3, {244}, 3, 244, 0ms},
        RetryCase {"RetriesStopAtSuccess", 0x2500, 0x00, 0x0081, 10, {253, 244, 0}, 3, 0, 0ms},
        RetryCase {"SendFailureNotRetried", 0x2500, 0x00, 0x0081, 10, {252}, 1, 252, 0ms},
        RetryCase {"UnknownCommandNotRetried", 0x2560, 0x00, 0x0081, 10, {246}, 1, 246, 0ms},
        RetryCase {"BusyNotRetried", 0x2500, 0x00, 0x0081, 10, {242}, 1, 242, 0ms},
        RetryCase {"BLEPlatformRunsOnceWhateverTheCount", 0x3000, 0x00, 0x0082, 10, {253}, 1, 253, 0ms},
        RetryCase {"BLEAmbidextrousReadPersistsTenTimesWithPauses", 0x3000, 0x00, 0x00B3, 1, {246}, 10, 246, 180ms},
        RetryCase {"BLEAmbidextrousWritePausesAfterEachFailure", 0x3000, 0x00, 0x0033, 1, {255, 0}, 2, 0, 18ms}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(QvCommandQueueTest, DetachedDeviceDropsItsRecordAndThePendingOnes)
{
    QvScriptedPlatform platform(QvScriptedPlatform::answer(0));
    QvPlatformRegistry::Override registered(0x2500, &platform);
    std::shared_ptr<QvDevice> attached = attachedDevice(pid);
    std::shared_ptr<QvDevice> detached = makeDevice(pid); // same product, never attached
    ReplyCollector replies(QStringLiteral("CommandReply"));
    const QByteArray record = makeRecord(0x2500, 0x00, 0x0081, 1, "CommandReply").toData();

    QvCommandQueue::executeCommandToDevice(attached.get(), record);
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);
    QvCommandQueue::suspendAllOperationsForPids({int(pid)});
    QvCommandQueue::executeCommandToDevice(attached.get(), record);
    QvCommandQueue::executeCommandToDevice(attached.get(), record);
    QvCommandQueue::executeCommandToDevice(detached.get(), record);
    QvCommandQueue::resumeAllOperations();
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);

    EXPECT_EQ(replies.count(), 1);
    EXPECT_EQ(platform.callCount(), 1);
}

TEST_F(QvCommandQueueTest, MissingDeviceOrRecordAndUnknownProductsAreHarmless)
{
    QvCommandQueue::executeCommandToDevice(nullptr, makeRecord(0x2500, 0, 0x81, 1, "CommandReply").toData());
    std::shared_ptr<QvDevice> device = attachedDevice(pid);
    QvCommandQueue::executeCommandToDevice(device.get(), QByteArray());
    QvCommandQueue::resetCommandsForDevice(nullptr);
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(freshProductID()); // returns at once
    QvCommandQueue::suspendAllOperationsForPids({});
    QvCommandQueue::suspendAllOperationsForPids({int(freshProductID()), QStringLiteral("not a number")});
    SUCCEED();
}

TEST_F(QvCommandQueueTest, SuspendDrainsThenHoldsNewCommandsUntilResume)
{
    QvScriptedPlatform platform(QvScriptedPlatform::answer(0));
    QvPlatformRegistry::Override registered(0x2500, &platform);
    std::shared_ptr<QvDevice> device = attachedDevice(pid);
    ReplyCollector replies(QStringLiteral("CommandReply"));
    const QByteArray record = makeRecord(0x2500, 0x00, 0x0081, 1, "CommandReply").toData();

    for (int i = 0; i < 5; ++i)
        QvCommandQueue::executeCommandToDevice(device.get(), record);
    QvCommandQueue::suspendAllOperationsForPids({int(pid)});
    EXPECT_EQ(replies.count(), 5);

    for (int i = 0; i < 3; ++i)
        QvCommandQueue::executeCommandToDevice(device.get(), record);
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);
    EXPECT_EQ(replies.count(), 5);

    QvCommandQueue::resumeAllOperations();
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);
    EXPECT_EQ(replies.count(), 8);
}

TEST_F(QvCommandQueueTest, ResetDropsPendingCommandsOnly)
{
    QvScriptedPlatform platform(QvScriptedPlatform::answer(0));
    QvPlatformRegistry::Override registered(0x2500, &platform);
    std::shared_ptr<QvDevice> device = attachedDevice(pid);
    ReplyCollector replies(QStringLiteral("CommandReply"));
    const QByteArray record = makeRecord(0x2500, 0x00, 0x0081, 1, "CommandReply").toData();

    QvCommandQueue::executeCommandToDevice(device.get(), record); // the product's queue exists from here
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);
    QvCommandQueue::suspendAllOperationsForPids({int(pid)});
    for (int i = 0; i < 4; ++i)
        QvCommandQueue::executeCommandToDevice(device.get(), record);
    QvCommandQueue::resetCommandsForDevice(device.get());
    QvCommandQueue::resumeAllOperations();
    QvCommandQueue::executeCommandToDevice(device.get(), record);
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);
    EXPECT_EQ(replies.count(), 2);
}

// A reply handler on the worker queues a follow-up and resumes while
// another thread is suspending the same product: nothing may deadlock.
TEST_F(QvCommandQueueTest, ReplyHandlerMayQueueAndResumeWhileSuspendWaits)
{
    std::promise<void> suspendStarted;
    std::shared_future<void> started = suspendStarted.get_future().share();
    std::atomic<int> calls {0};
    QvScriptedPlatform platform([&](QvPlatformMethod, QvDevice *, const quint8 *, quint8 *) {
        if (calls.fetch_add(1) == 0)
            started.wait();
        return 0;
    });
    QvPlatformRegistry::Override registered(0x2500, &platform);
    std::shared_ptr<QvDevice> device = attachedDevice(pid);
    const QByteArray first = makeRecord(0x2500, 0x00, 0x0081, 1, "CommandReplyFirst").toData();
    const QByteArray followUp = makeRecord(0x2500, 0x00, 0x0081, 1, "CommandReply").toData();
    ReplyCollector replies(QStringLiteral("CommandReply"));
    qv::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("CommandReplyFirst"),
        [&](const qv::Notification &) {
            QvCommandQueue::executeCommandToDevice(device.get(), followUp);
            QvCommandQueue::suspendAllOperationsForPids({int(pid)}); // from its own worker: no wait
            QvCommandQueue::resumeAllOperations();
        },
        {}, this);

    QvCommandQueue::executeCommandToDevice(device.get(), first);
    auto suspending = std::async(std::launch::async, [&] { QvCommandQueue::suspendAllOperationsForPids({int(pid)}); });
    suspendStarted.set_value();
    ASSERT_EQ(suspending.wait_for(20s), std::future_status::ready);
    QvCommandQueue::resumeAllOperations();
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);
    qv::NotificationCenter::defaultCenter().removeObservers(this);
    EXPECT_EQ(replies.count(), 1);
    EXPECT_EQ(calls.load(), 2);
}

TEST_F(QvCommandQueueTest, DeviceDestroyedBeforeItsCommandsRunLosesThem)
{
    QvScriptedPlatform platform(QvScriptedPlatform::answer(0));
    QvPlatformRegistry::Override registered(0x2500, &platform);
    std::shared_ptr<QvDevice> device = attachedDevice(pid);
    ReplyCollector replies(QStringLiteral("CommandReply"));

    const QByteArray record = makeRecord(0x2500, 0, 0x81, 1, "CommandReply").toData();
    QvCommandQueue::executeCommandToDevice(device.get(), record);
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);
    QvCommandQueue::suspendAllOperationsForPids({int(pid)});
    for (int i = 0; i < 3; ++i)
        QvCommandQueue::executeCommandToDevice(device.get(), record);
    device.reset();
    QvCommandQueue::resumeAllOperations();
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);
    EXPECT_EQ(replies.count(), 1);
    EXPECT_EQ(platform.callCount(), 1);
}

// Several threads queue, suspend, resume and clear at once; afterwards every
// queue drains and every reply names its own product.
TEST_F(QvCommandQueueTest, SuspendResumeAndClearUnderLoadFromSeveralThreads)
{
    QvScriptedPlatform platform(QvScriptedPlatform::exchange(4));
    QvPlatformRegistry::Override registered(0x2500, &platform);
    std::vector<std::shared_ptr<QvDevice>> devices;
    QVariantList pids;
    for (int i = 0; i < 3; ++i) {
        devices.push_back(attachedDevice(freshProductID()));
        pids.append(int(devices.back()->productID()));
    }
    ReplyCollector replies(QStringLiteral("CommandReplyLoad"));
    const QByteArray record = makeRecord(0x2500, 0x00, 0x0081, 2, "CommandReplyLoad", "abcd").toData();

    std::atomic<bool> stop {false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i)
                QvCommandQueue::executeCommandToDevice(devices[std::size_t((i + t) % 3)].get(), record);
        });
    }
    threads.emplace_back([&] {
        while (!stop) {
            QvCommandQueue::suspendAllOperationsForPids(pids);
            QvCommandQueue::resumeAllOperations();
        }
    });
    threads.emplace_back([&] {
        while (!stop) {
            for (const auto &device : devices)
                QvCommandQueue::resetCommandsForDevice(device.get());
            std::this_thread::yield();
        }
    });
    for (int t = 0; t < 4; ++t)
        threads[std::size_t(t)].join();
    stop = true;
    threads[4].join();
    threads[5].join();

    QvCommandQueue::resumeAllOperations();
    for (const auto &device : devices)
        QvCommandQueue::waitForAllOperationsToFinishedForDevice(device->productID());
    const int seen = replies.count();
    EXPECT_LE(seen, 1200);
    for (const CommandReplyNotification &reply : replies.replies()) {
        EXPECT_EQ(reply.status, 0);
        EXPECT_TRUE(pids.contains(int(reply.pid)));
        EXPECT_EQ(reply.reply.toData().mid(264, 4), QByteArray("abcd"));
    }

    // Still working afterwards.
    QvCommandQueue::executeCommandToDevice(devices[0].get(), record);
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(devices[0]->productID());
    EXPECT_EQ(replies.count(), seen + 1);
}

class OtherDevice final : public QvDeviceInterface
{
public:
    quint16 productID() const override { return 1; }
    bool isDeviceAttached() const override { return true; }
    QString deviceType() const override { return {}; }
    QVariantMap commandDirections() const override { return {}; }
    QVariantMap settings() const override { return {}; }
    QvDeviceManager *parent() const override { return nullptr; }
};

TEST_F(QvCommandQueueTest, AdapterQueuesForDeviceObjectsAndIgnoresOthers)
{
    QvScriptedPlatform platform(QvScriptedPlatform::answer(0));
    QvPlatformRegistry::Override registered(0x2500, &platform);
    std::shared_ptr<QvDevice> device = attachedDevice(pid);
    ReplyCollector replies(QStringLiteral("CommandReplyDummy"));
    QvCommandQueueAdapter adapter;
    OtherDevice other;
    const QByteArray record = makeRecord(0x2500, 0x00, 0x0004, 10, "CommandReplyDummy", bytes({3, 0})).toData();

    adapter.executeCommandToDevice(&other, record);
    adapter.executeCommandToDevice(device.get(), record);
    QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);
    EXPECT_EQ(replies.count(), 1);
    adapter.resetCommandsForDevice(&other);
    adapter.resetCommandsForDevice(device.get());
}

} // namespace
