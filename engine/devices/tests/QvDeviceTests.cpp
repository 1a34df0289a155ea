// The device object: creation, attach and removal over USB, Bluetooth and
// Bluetooth LE, the platform switch, transport calls and links that are
// replaced while other threads use them.
#include "engine/devices/QvCommandResult.h"
#include "engine/devices/tests/DeviceTestSupport.h"
#include "engine/devices/QvDeviceHidDriverProtocol.h"

#include <QCoreApplication>
#include <QThread>

#include <array>
#include <future>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

class QvDeviceTest : public DeviceTest
{
protected:
    const quint16 pid = freshProductID();

    void postBLE(const char *name, const QVariant &productID, const QString &identity = {})
    {
        QVariantMap info {{QStringLiteral("PID"), productID}};
        if (!identity.isEmpty())
            info.insert(QStringLiteral("Identity"), identity);
        qv::NotificationCenter::defaultCenter().post(QLatin1String(name), {}, info);
    }
};

TEST_F(QvDeviceTest, CreationNeedsAConfigurationDictionary)
{
    EXPECT_NE(makeDevice(pid, "Mouse", {}), nullptr); // an empty dictionary will do
    EXPECT_EQ(QvDevice::initWithPID(pid, "X", "Mouse", QVariant(), &delegate, links.services()), nullptr);
    EXPECT_EQ(QvDevice::initWithPID(pid, "X", "Mouse", QVariantList {1}, &delegate, links.services()), nullptr);
}

TEST_F(QvDeviceTest, CreationReadsTheConfiguration)
{
    std::shared_ptr<QvDevice> device = makeDevice(pid, "Keyboard", {{"Platform Used", 0x4051}});
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->protocolVersion(), 0x4051);
    EXPECT_EQ(device->productName(), QStringLiteral("TestMouse"));
    EXPECT_EQ(device->deviceType(), QStringLiteral("Keyboard"));
    EXPECT_EQ(device->logoBrightness(), 100);
    EXPECT_FALSE(device->gameMode());
    EXPECT_FALSE(device->isDeviceAttached());
    EXPECT_EQ(links.discoveryDelegate(pid), device.get());
    EXPECT_EQ(links.processor(pid)->calls(), QStringList {"setFlushToDriver(true)"});

    EXPECT_EQ(makeDevice(freshProductID())->protocolVersion(), 0x2500);

    const int discoveries = links.liveDiscoveries();
    attach(*device);
    const auto hid = links.lastHIDLink();
    const auto driver = links.lastDriverLink();
    device.reset();
    EXPECT_EQ(links.liveDiscoveries(), discoveries - 1);
    EXPECT_TRUE(hid->isClosed());
    EXPECT_TRUE(driver->isClosed());
}

struct ReadDelayCase
{
    friend void PrintTo(const ReadDelayCase &row, std::ostream *os) { *os << row.name; }
    const char *name;
    QVariantMap configuration;
    quint32 readDelay;
    quint32 wirelessDelay;
};

class QvDeviceReadDelayTest : public QvDeviceTest, public ::testing::WithParamInterface<ReadDelayCase>
{
};

TEST_P(QvDeviceReadDelayTest, TakesDelaysFrom1000Microseconds)
{
    std::shared_ptr<QvDevice> device = makeDevice(pid, "Mouse", GetParam().configuration);
    EXPECT_EQ(device->readDelay(), GetParam().readDelay);
    EXPECT_EQ(device->readDelayWireless(), GetParam().wirelessDelay);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QvDeviceReadDelayTest,
    ::testing::Values(ReadDelayCase {"Defaults", {}, 100000, 0},
                      ReadDelayCase {"TooShortIgnored", {{"Protocol Read Delay", 500}}, 100000, 0},
                      ReadDelayCase {"ThousandTaken", {{"Protocol Read Delay", 1000}}, 1000, 0},
                      ReadDelayCase {"WirelessTooShort", {{"Wireless Protocol Read Delay", 999}}, 100000, 0},
                      ReadDelayCase {"WirelessTaken", {{"Wireless Protocol Read Delay", 5000}}, 100000, 5000},
                      ReadDelayCase {"NotANumber", {{"Protocol Read Delay", "soon"}}, 100000, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(QvDeviceTest, AttachOpensBothLinksAfterSettling)
{
    std::shared_ptr<QvDevice> device = makeDevice(pid);
    const auto before = clock.now();
    device->deviceFoundWithPIDServiceIsBluetoothAndConnection(pid, 11, true, 22);

    EXPECT_EQ(clock.now() - before, qv::Clock::Duration(500ms));
    const auto hid = links.lastHIDLink();
    ASSERT_NE(hid, nullptr);
    EXPECT_EQ(hid->service, 11u);
    EXPECT_TRUE(hid->isBluetooth);
    EXPECT_TRUE(hid->isOpen());
    EXPECT_EQ(links.lastDriverLink()->connection, 22u);
    EXPECT_TRUE(device->isDeviceAttached());
    EXPECT_TRUE(device->isBluetoothDevice());
    EXPECT_EQ(delegate.events(), QStringList {QStringLiteral("deviceAttached(%1)").arg(pid)});
    EXPECT_EQ(links.processor(pid)->calls().last(), QStringLiteral("setAcceptHidKey(true)"));
}

TEST_F(QvDeviceTest, ReportsForAnotherProductAreIgnored)
{
    std::shared_ptr<QvDevice> device = makeDevice(pid);
    device->deviceFoundWithPIDServiceIsBluetoothAndConnection(pid + 1, 11, false, 22);
    device->deviceFoundWithPIDServiceIsBTLEDeviceAndConnection(pid + 1, 11, true, 22);
    postBLE("BLEDeviceAttachedNotificationKey", pid + 1, "ID");
    EXPECT_TRUE(links.hidLinks().empty());
    EXPECT_FALSE(device->isDeviceAttached());
    EXPECT_EQ(device->commandDirections(), QVariantMap());

    attach(*device);
    device->deviceRemovedWithPID(pid + 1);
    EXPECT_TRUE(device->isDeviceAttached());
    EXPECT_TRUE(delegate.events().filter("deviceDetached").isEmpty());
}

TEST_F(QvDeviceTest, ReattachAndRemovalCloseTheLinks)
{
    std::shared_ptr<QvDevice> device = makeDevice(pid);
    attach(*device);
    const auto firstHID = links.lastHIDLink();
    const auto firstDriver = links.lastDriverLink();
    attach(*device, 33, 44);
    EXPECT_EQ(firstHID->calls(), QStringList({"open", "stopListening", "closeInterface", "closeDevice"}));
    EXPECT_TRUE(firstDriver->isClosed());
    EXPECT_EQ(links.lastHIDLink()->service, 33u);

    device->deviceRemovedWithPID(pid);
    EXPECT_TRUE(links.lastHIDLink()->isClosed());
    EXPECT_TRUE(links.lastDriverLink()->isClosed());
    EXPECT_FALSE(device->isDeviceAttached());
    EXPECT_EQ(delegate.events().last(), QStringLiteral("deviceDetached(%1)").arg(pid));
    EXPECT_EQ(device->sendCommand({}, 2, 0), 252);
}

struct AttachedCase
{
    friend void PrintTo(const AttachedCase &row, std::ostream *os) { *os << row.name; }
    const char *name;
    const char *type;
    QvServiceHandle service;        // 0: no HID link
    QvConnectionHandle connection;  // 0: no kernel link
    bool attached;
};

class QvDeviceAttachedTest : public QvDeviceTest, public ::testing::WithParamInterface<AttachedCase>
{
};

TEST_P(QvDeviceAttachedTest, AttachedByTheLinksItsTypeNeeds)
{
    const AttachedCase &row = GetParam();
    std::shared_ptr<QvDevice> device = makeDevice(pid, row.type);
    attach(*device, row.service, row.connection);
    EXPECT_EQ(device->isDeviceAttached(), row.attached);
}

INSTANTIATE_TEST_SUITE_P(Rows, QvDeviceAttachedTest,
                         ::testing::Values(AttachedCase {"KeyboardWithHIDLinkOnly", "Keyboard", 11, 0, false},
                                           AttachedCase {"HeadsetWithHIDLink", "Headset", 11, 0, true},
                                           AttachedCase {"MicrophoneWithHIDLink", "Microphone", 11, 0, true},
                                           AttachedCase {"MousematWithHIDLink", "Mousemat", 11, 0, true},
                                           AttachedCase {"MouseWithKernelLink", "Mouse", 0, 22, true},
                                           AttachedCase {"HeadsetWithoutLinks", "Headset", 0, 0, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(QvDeviceTest, BluetoothLEThroughTheKernelStartsAScanAndWaitsForTheLink)
{
    std::shared_ptr<QvDevice> device = makeDevice(pid, "Mouse", {{"Platform Used", 0x2561}});
    device->deviceFoundWithPIDServiceIsBTLEDeviceAndConnection(pid, 11, true, 22);
    EXPECT_EQ(links.bleScans(), 1);
    EXPECT_TRUE(links.hidLinks().empty());
    EXPECT_NE(links.lastDriverLink(), nullptr);
    EXPECT_TRUE(device->isBTLEDevice());
    EXPECT_FALSE(device->isBLEDevice()); // no identity yet
    EXPECT_TRUE(delegate.events().isEmpty());

    postBLE("BLEDeviceAttachedNotificationKey", QString::number(pid), "5A1F-PERIPHERAL");
    EXPECT_TRUE(device->isBLEDevice());
    EXPECT_EQ(device->BLEDeviceUUIDString(), QStringLiteral("5A1F-PERIPHERAL"));
    EXPECT_EQ(device->commandDirections().value("Platform Used").toInt(), 0x3000);
    EXPECT_EQ(device->commandDirections().value("Device Original Platform").toInt(), 0x2561);
    EXPECT_EQ(device->protocolVersion(), 0x2561);
    EXPECT_EQ(delegate.events(), QStringList {QStringLiteral("deviceAttached(%1)").arg(pid)});

    // Removed by the kernel side while the Bluetooth LE link is up.
    device->deviceRemovedWithPID(pid);
    EXPECT_EQ(links.bleDisconnects(), QStringList {"5A1F-PERIPHERAL"});
}

TEST_F(QvDeviceTest, BluetoothLELinkSwitchesThePlatformAndBack)
{
    std::shared_ptr<QvDevice> device = makeDevice(pid, "Mouse", {{"Platform Used", 0x4051}, {"Other", 1}});
    attach(*device);
    const auto hid = links.lastHIDLink();

    postBLE("BLEDeviceAttachedNotificationKey", int(pid), "PERIPHERAL-1");
    EXPECT_TRUE(hid->isClosed());
    EXPECT_FALSE(device->isBluetoothDevice());
    EXPECT_TRUE(device->isBTLEDevice());
    // A second announcement keeps the original platform.
    postBLE("BLEDeviceAttachedNotificationKey", int(pid), "PERIPHERAL-1");
    EXPECT_EQ(device->commandDirections().value("Device Original Platform").toInt(), 0x4051);

    delegate.clear();
    postBLE("BLEDeviceRemovedNotificationKey", int(pid));
    const QVariantMap restored = device->commandDirections();
    EXPECT_EQ(restored.value("Platform Used").toInt(), 0x4051);
    EXPECT_FALSE(restored.contains("Device Original Platform"));
    EXPECT_EQ(restored.value("Other").toInt(), 1);
    EXPECT_FALSE(device->isBTLEDevice());
    EXPECT_TRUE(device->BLEDeviceUUIDString().isEmpty());
    EXPECT_FALSE(device->isDeviceAttached());
    EXPECT_EQ(delegate.events(), QStringList {QStringLiteral("deviceDetached(%1)").arg(pid)});
    EXPECT_TRUE(links.bleDisconnects().isEmpty());
    EXPECT_EQ(device->protocolVersion(), 0x4051);
}

TEST_F(QvDeviceTest, BluetoothLELinkWithoutConfiguredPlatformReturnsToTheDefault)
{
    std::shared_ptr<QvDevice> device = makeDevice(pid);
    postBLE("BLEDeviceAttachedNotificationKey", int(pid), "P");
    EXPECT_EQ(device->commandDirections().value("Platform Used").toInt(), 0x3000);
    postBLE("BLEDeviceRemovedNotificationKey", int(pid));
    EXPECT_EQ(device->commandDirections().value("Platform Used").toInt(), 0x2500);
}

TEST_F(QvDeviceTest, TransportsWithoutLinksFail)
{
    std::shared_ptr<QvDevice> device = makeDevice(pid);
    std::array<quint8, 90> buffer {};
    qint64 length = 90;
    quint16 shortLength = 90;
    EXPECT_EQ(device->sendCommand(buffer, 2, 0), 252);
    EXPECT_EQ(device->sendPlatform2000Command(buffer, 2, 0), 252);
    EXPECT_EQ(device->sendPlatform1000Command(buffer, 2, 0), 252);
    EXPECT_EQ(device->readReply(buffer, &length, 2, 0), 253);
    EXPECT_EQ(device->readPlatform1000Reply(buffer, &shortLength, 2, 0), 253);
    EXPECT_EQ(device->sendRequest(buffer), 252);
    device->setAcceleration(1.5); // nothing to do
    EXPECT_EQ(device->listenForHIDReports(true), 250);
}

TEST_F(QvDeviceTest, TransportsUseTheirLinkCalls)
{
    std::shared_ptr<QvDevice> device = makeDevice(pid);
    attach(*device);
    const auto hid = links.lastHIDLink();
    const auto driver = links.lastDriverLink();
    driver->setResponder([](QByteArray &request) {
        request[0] = 'A';
        return 0;
    });
    const std::array<quint8, 3> report {1, 2, 3};
    EXPECT_EQ(device->sendCommand(report, 2, 0), 0);
    EXPECT_EQ(device->sendPlatform2000Command(report, 1, 5), 0);
    EXPECT_EQ(device->sendPlatform1000Command(report, 2, 7), 0);
    const auto sent = hid->sent();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].kind, QStringLiteral("feature-set"));
    EXPECT_EQ(sent[1].kind, QStringLiteral("set2"));
    EXPECT_EQ(sent[1].reportID, 5u);
    EXPECT_EQ(sent[2].kind, QStringLiteral("control-set"));

    std::array<quint8, 8> answer {};
    qint64 length = 8;
    EXPECT_EQ(device->readReply(answer, &length, 2, 0), 0);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(answer[2], 3);

    std::array<quint8, 4> request {'x', 'y', 'z', 0};
    EXPECT_EQ(device->sendRequest(request), 0);
    EXPECT_EQ(request[0], 'A');
    device->setAcceleration(0.5);
    EXPECT_EQ(driver->accelerations(), QList<double> {0.5});
    EXPECT_EQ(device->listenForHIDReports(true), 0);
}

struct ReadDelayChoice
{
    friend void PrintTo(const ReadDelayChoice &row, std::ostream *os) { *os << row.name; }
    const char *name;
    bool wired;
    bool withManager;
    QVariantMap configuration;
    std::chrono::microseconds slept;
};

class QvDeviceReadDelayChoiceTest : public QvDeviceTest, public ::testing::WithParamInterface<ReadDelayChoice>
{
};

TEST_P(QvDeviceReadDelayChoiceTest, SleepsTheDelayOfTheConnection)
{
    const ReadDelayChoice &row = GetParam();
    std::shared_ptr<QvDevice> device = makeDevice(pid, "Mouse", row.configuration);
    attach(*device);
    manager.wired = row.wired;
    if (!row.withManager)
        device->setParent(nullptr);
    std::array<quint8, 4> buffer {};
    qint64 length = 4;
    const auto before = clock.now();
    (void)device->readReply(buffer, &length, 2, 0);
    EXPECT_EQ(clock.now() - before, qv::Clock::Duration(row.slept));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QvDeviceReadDelayChoiceTest,
    ::testing::Values(
        ReadDelayChoice {"WiredDefault", true, true, {}, 100000us},
        ReadDelayChoice {"WiredIgnoresWirelessDelay", true, true, {{"Wireless Protocol Read Delay", 5000}}, 100000us},
        ReadDelayChoice {"WirelessWithoutOwnDelay", false, true, {{"Protocol Read Delay", 2000}}, 2000us},
        ReadDelayChoice {"WirelessOwnDelay", false, true, {{"Wireless Protocol Read Delay", 5000}}, 5000us},
        ReadDelayChoice {"NoManagerCountsAsWireless", true, false, {{"Wireless Protocol Read Delay", 3000}}, 3000us}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(QvDeviceTest, DriverSettersNeedTheRuntime)
{
    links.withProcessor = false;
    std::shared_ptr<QvDevice> bare = makeDevice(pid);
    EXPECT_EQ(bare->setDPIToDriverWithXRes(800, 800, 16000, true), 252);
    EXPECT_EQ(bare->setGameModeToDriver(true), 252);
    EXPECT_TRUE(bare->gameMode());
    EXPECT_EQ(bare->setKeyboardLayoutToDriver(2), 252);
    EXPECT_EQ(bare->setBlockReport(true), 252);
    EXPECT_EQ(bare->setAcceptRawKey(true), 252);
    EXPECT_EQ(bare->setCalibrationStarted(true), 252);
    EXPECT_EQ(bare->setOTFSPressed(true), 252);
    bare->setOTFLinkProgramState(true);

    links.withProcessor = true;
    const quint16 other = freshProductID();
    std::shared_ptr<QvDevice> device = makeDevice(other);
    QvFakeOTFProcessor *processor = links.processor(other);
    processor->setResult(7);
    processor->clearCalls();
    EXPECT_EQ(device->setDPIToDriverWithXRes(800, 400, 16000, false), 7);
    EXPECT_EQ(device->setOTFSPressed(true), 7);
    device->setOTFLinkProgramState(false);
    EXPECT_EQ(processor->calls(), QStringList({"setDPIToDriver(800, 400, 16000, false)", "setOTFPressed(true)",
                                               "setListenToAppBecomeActiveNotification(false)"}));
}

class RawKeys final : public QvDeviceHidDriverProtocol
{
public:
    void hidKeyReceivedFromeDriver(quint32 usage, quint32 page, bool down) override
    {
        keys.append(QStringLiteral("%1/%2/%3").arg(usage).arg(page).arg(down));
    }
    QStringList keys;
};

TEST_F(QvDeviceTest, KernelMessagesAndRawKeysReachTheirReceivers)
{
    std::shared_ptr<QvDevice> device = makeDevice(pid);
    attach(*device);
    links.lastDriverLink()->deliverMessage(QByteArray("\x0a\x0b", 2));
    EXPECT_EQ(links.processor(pid)->calls().last(), QStringLiteral("handleMapping(0a0b)"));

    RawKeys keys;
    device->hidKeyReceivedFromeDriver(4, 7, true); // no receiver yet
    device->setHidDriverDelegate(&keys);
    device->hidKeyReceivedFromeDriver(4, 7, true);
    EXPECT_EQ(keys.keys, QStringList {"4/7/1"});

    device->calibrationDataReceived(3, 4);
    device->deviceSidePadChanged(2);
    device->gameModePressed();
    EXPECT_EQ(delegate.events().mid(1),
              QStringList({"calibrationDataReceived(3, 4)", "deviceSidePadChanged(2)", "gameModePressed"}));
}

// An inter-device key comes in on the link's thread; the delegate, which
// looks up another product's manager, hears of it on the main thread, in
// order, and not once the device is gone.
TEST_F(QvDeviceTest, InterDeviceKeysReachTheDelegateOnTheMainThread)
{
    struct InterDeviceDelegate final : QvDeviceProtocol
    {
        void interDevicePressed(bool pressed, const QVariant &details) override
        {
            presses.append(QStringLiteral("%1 %2").arg(pressed).arg(details.toMap().value("device").toInt()));
            onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        }
        QStringList presses;
        bool onMainThread = true;
    } interDevice;
    std::shared_ptr<QvDevice> device =
        QvDevice::initWithPID(pid, QStringLiteral("Keys"), QStringLiteral("Keyboard"), QVariantMap {}, &interDevice,
                              links.services());
    ASSERT_TRUE(device);
    device->interDevicePressed(true, QVariantMap {{"device", 1}}); // on the main thread: at once
    EXPECT_EQ(interDevice.presses, QStringList {"1 1"});

    std::thread keys([&] {
        device->interDevicePressed(true, QVariantMap {{"device", 2}});
        device->interDevicePressed(false, QVariantMap {{"device", 2}});
    });
    keys.join();
    EXPECT_EQ(interDevice.presses.size(), 1);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(interDevice.presses, (QStringList {"1 1", "1 2", "0 2"}));
    EXPECT_TRUE(interDevice.onMainThread);

    std::thread late([&] { device->interDevicePressed(true, QVariantMap {{"device", 3}}); });
    late.join();
    device.reset();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(interDevice.presses.size(), 3);
}

// A key press is being delivered when the receiver is taken away (as the
// lighting compositor does on its way out): the removal waits for the call
// in progress, so the receiver may go as soon as it returns, and no later
// press reaches it.
TEST_F(QvDeviceTest, RawKeyReceiverRemovedDuringADeliveryIsNotCalledAfterwards)
{
    class HeldKeys final : public QvDeviceHidDriverProtocol
    {
    public:
        void hidKeyReceivedFromeDriver(quint32 usage, quint32, bool) override
        {
            if (usage == 4) {
                inside.set_value();
                released.wait();
            }
            std::lock_guard guard(lock);
            log.append(QStringLiteral("key %1").arg(usage));
        }
        std::promise<void> inside;
        std::shared_future<void> released;
        std::mutex lock;
        QStringList log;
    };
    std::shared_ptr<QvDevice> device = makeDevice(pid);
    attach(*device);
    auto keys = std::make_unique<HeldKeys>();
    std::promise<void> release;
    keys->released = release.get_future().share();
    std::future<void> inside = keys->inside.get_future();
    device->setHidDriverDelegate(keys.get());

    auto press = std::async(std::launch::async, [&] { device->hidKeyReceivedFromeDriver(4, 7, true); });
    inside.wait();
    auto removal = std::async(std::launch::async, [&] {
        device->setHidDriverDelegate(nullptr);
        std::lock_guard guard(keys->lock);
        keys->log.append(QStringLiteral("removed"));
    });
    // The removal may not return while the press is still inside the receiver.
    EXPECT_EQ(removal.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    release.set_value();
    press.get();
    removal.get();
    device->hidKeyReceivedFromeDriver(5, 7, true);
    EXPECT_EQ(keys->log, (QStringList {"key 4", "removed"}));
    keys.reset();
    device->hidKeyReceivedFromeDriver(6, 7, true); // no receiver: nothing happens
}

// A worker is inside a send on the HID link when the device is attached
// again: the old link stays alive for the worker, answers as closed, and the
// next send takes the new link.
TEST_F(QvDeviceTest, LinkReplacedWhileAWorkerSendsStaysAliveForIt)
{
    std::promise<void> inside;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool first = true;
    links.configureHIDLink = [&](QvFakeHIDLink &link) {
        if (!first)
            return;
        first = false;
        link.setSendHook([&inside, released] {
            inside.set_value();
            released.wait();
        });
    };
    std::shared_ptr<QvDevice> device = makeDevice(pid);
    attach(*device);
    std::weak_ptr<QvFakeHIDLink> oldLink = links.lastHIDLink();

    const std::array<quint8, 2> report {9, 9};
    auto worker = std::async(std::launch::async, [&] { return device->sendCommand(report, 2, 0); });
    inside.get_future().wait();
    attach(*device, 33, 44); // replaces the link under the worker
    release.set_value();
    EXPECT_EQ(worker.get(), 252);
    EXPECT_EQ(device->sendCommand(report, 2, 0), 0);
    EXPECT_EQ(links.lastHIDLink()->sent().size(), 1);
    EXPECT_FALSE(oldLink.expired()); // the fake keeps it; the device let go
    EXPECT_EQ(oldLink.lock().use_count(), 2);
}

// Attach and removal on one thread while others send and read: no link is
// used after it is gone, whatever each call answers.
TEST_F(QvDeviceTest, TransportsRaceAttachAndRemovalSafely)
{
    std::shared_ptr<QvDevice> device = makeDevice(pid);
    device->setReadDelay(1000);
    attach(*device);
    std::atomic<bool> stop {false};
    std::vector<std::thread> senders;
    for (int t = 0; t < 3; ++t) {
        senders.emplace_back([&] {
            const std::array<quint8, 4> report {1, 2, 3, 4};
            std::array<quint8, 4> answer {};
            while (!stop) {
                const int sent = device->sendCommand(report, 2, 0);
                qint64 length = 4;
                const int read = device->readReply(answer, &length, 2, 0);
                EXPECT_TRUE(sent == 0 || sent == 252);
                EXPECT_TRUE(read == 0 || read == 253);
                (void)device->isDeviceAttached();
                (void)device->commandDirections();
            }
        });
    }
    for (int i = 0; i < 50; ++i) {
        attach(*device, QvServiceHandle(100 + i), QvConnectionHandle(200 + i));
        if (i % 3 == 0)
            device->deviceRemovedWithPID(pid);
    }
    stop = true;
    for (std::thread &t : senders)
        t.join();
}

} // namespace
