#include "engine/devices/QvDeviceDiscovery.h"
#include "engine/devices/QvDeviceDiscoveryProtocol.h"
#include "engine/devices/QvDeviceLinkServices.h"
#include "engine/devices/QvDevice.h"
#include "Common/QvVendorID.h"

#include "testing/device-fakes/QvRecordingDeviceDelegate.h"
#include "testing/device-fakes/QvStubDeviceManager.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/hid/SimulatedHidBackend.h"
#include "platform/usb/UsbBackend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <mutex>

using qv::hid::HidDeviceInfo;

namespace {

constexpr quint16 kVendor = 0x7A11;

class RecordingDiscoveryDelegate final : public QvDeviceDiscoveryProtocol
{
public:
    void deviceFoundWithPIDServiceIsBluetoothAndConnection(quint16 pid, QvServiceHandle service, bool isBluetooth,
                                                           QvConnectionHandle connection) override
    {
        events.append(QStringLiteral("found %1 service %2 bluetooth %3 connection %4")
                          .arg(pid).arg(service).arg(isBluetooth).arg(connection));
    }
    void deviceFoundWithPIDServiceIsBTLEDeviceAndConnection(quint16 pid, QvServiceHandle service, bool isBTLEDevice,
                                                            QvConnectionHandle connection) override
    {
        events.append(QStringLiteral("found %1 service %2 btle %3 connection %4")
                          .arg(pid).arg(service).arg(isBTLEDevice).arg(connection));
    }
    void deviceRemovedWithPID(quint16 pid) override { events.append(QStringLiteral("removed %1").arg(pid)); }

    QStringList events; // main thread only
};

// Runs the main queue until the condition holds (at most 5 s).
bool runUntil(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

void drainMainQueue()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

HidDeviceInfo entry(quint16 product, int interfaceNumber = 0, const char *transport = qv::hid::kTransportUSB,
                    quint16 vendor = kVendor)
{
    HidDeviceInfo info;
    info.vendorID = vendor;
    info.productID = product;
    info.interfaceNumber = interfaceNumber;
    info.transport = QLatin1String(transport);
    return info;
}

// A USB entry with its top-level usages.
HidDeviceInfo usageEntry(int interfaceNumber, std::vector<qv::hid::HidUsage> usages)
{
    HidDeviceInfo info = entry(0x0100, interfaceNumber);
    info.usages = std::move(usages);
    return info;
}

constexpr qv::hid::HidUsage kVendorUsage {0xFF00, 0x01};
constexpr qv::hid::HidUsage kConsumerUsage {0x0C, 0x01};

struct MatchCase
{
    const char *name;
    const char *deviceType;
    std::vector<HidDeviceInfo> run; // one arrival run
    int reportedIndex;              // index into run, -1 for none
    const char *how;                // "bluetooth 0", "bluetooth 1" or "btle 1"
};

class DiscoveryTest : public ::testing::Test
{
protected:
    std::shared_ptr<qv::hid::SimulatedHidBackend> backend = std::make_shared<qv::hid::SimulatedHidBackend>();
    RecordingDiscoveryDelegate delegate;
};

} // namespace

TEST_F(DiscoveryTest, ReportsTheQualifyingEntryOfItsProductOnce)
{
    const std::vector<MatchCase> cases {
        {"other product skipped", "Keyboard", {entry(0x0101)}, -1, ""},
        {"other vendor skipped", "Keyboard", {entry(0x0100, 0, qv::hid::kTransportUSB, 0x0001)}, -1, ""},
        {"composite reported once with interface 0", "Keyboard", {entry(0x0100, 1), entry(0x0100, 0)}, 1,
         "bluetooth 0"},
        {"interface 1 alone does not count", "Mouse", {entry(0x0100, 1)}, -1, ""},
        {"classic Bluetooth without interface", "Mouse", {entry(0x0100, 255, qv::hid::kTransportBluetooth)}, 0,
         "bluetooth 1"},
        {"Bluetooth LE", "Mouse", {entry(0x0100, 255, qv::hid::kTransportBluetoothLowEnergy)}, 0, "btle 1"},
        {"headset on any interface", "Headset", {entry(0x0100, 3)}, 0, "bluetooth 0"},
        {"microphone on any interface", "Microphone", {entry(0x0100, 2)}, 0, "bluetooth 0"},
        // Without a USB interface number the device type's own usage counts.
        {"keyboard by its usage", "Keyboard",
         {usageEntry(255, {kVendorUsage}), usageEntry(255, {qv::hid::kKeyboardUsage, kConsumerUsage})}, 1,
         "bluetooth 0"},
        {"mouse by its usage", "Mouse", {usageEntry(255, {qv::hid::kKeyboardUsage}), usageEntry(255, {qv::hid::kMouseUsage})},
         1, "bluetooth 0"},
        {"keypad by a keyboard usage", "Keypad", {usageEntry(255, {qv::hid::kKeyboardUsage})}, 0, "bluetooth 0"},
        {"keypad by a keypad usage", "Keypad", {usageEntry(255, {qv::hid::kKeypadUsage})}, 0, "bluetooth 0"},
        {"a mouse usage is no keyboard", "Keyboard", {usageEntry(255, {qv::hid::kMouseUsage})}, -1, ""},
        {"vendor usage alone does not count", "Mouse", {usageEntry(255, {kVendorUsage})}, -1, ""},
        // A USB interface number keeps the interface 0 rule.
        {"usage on interface 1 does not count", "Keyboard", {usageEntry(1, {qv::hid::kKeyboardUsage})}, -1, ""},
        {"vendor interface 0 still counts", "Keyboard",
         {usageEntry(1, {qv::hid::kKeyboardUsage}), usageEntry(0, {kVendorUsage})}, 1, "bluetooth 0"},
    };
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_shared<qv::hid::SimulatedHidBackend>();
        RecordingDiscoveryDelegate recorder;
        auto discovery =
            QvDeviceDiscovery::initWithPid(0x0100, QLatin1String(c.deviceType), &recorder, fresh, kVendor);
        ASSERT_TRUE(discovery);
        const std::vector<quint64> ids = fresh->attach(c.run, {});
        drainMainQueue();
        if (c.reportedIndex < 0) {
            EXPECT_TRUE(recorder.events.isEmpty()) << recorder.events.join('\n').toStdString();
            continue;
        }
        const quint64 id = ids[std::size_t(c.reportedIndex)];
        const QStringList how = QString::fromLatin1(c.how).split(' ');
        EXPECT_EQ(recorder.events, QStringList {QStringLiteral("found 256 service %1 %2 %3 connection %1")
                                                    .arg(id).arg(how[0], how[1])});
    }
}

TEST_F(DiscoveryTest, EntriesPresentAtCreationAreReportedAndRemovalOnlyForTheFoundEntry)
{
    const quint64 other = backend->attach(entry(0x0200, 1), nullptr);
    const quint64 found = backend->attach(entry(0x0200, 0), nullptr);
    auto discovery = QvDeviceDiscovery::initWithPid(0x0200, QStringLiteral("Keyboard"), &delegate, backend, kVendor);
    drainMainQueue();
    ASSERT_EQ(delegate.events.size(), 1);
    backend->remove(other);
    drainMainQueue();
    EXPECT_EQ(delegate.events.size(), 1);
    backend->remove(found);
    drainMainQueue();
    EXPECT_EQ(delegate.events.last(), QStringLiteral("removed 512"));
}

TEST_F(DiscoveryTest, MouseMatIsReportedOnceUntilItsRemoval)
{
    auto discovery = QvDeviceDiscovery::initWithPid(0x0300, QStringLiteral("Mousemat"), &delegate, backend, kVendor);
    const quint64 first = backend->attach(entry(0x0300, 1), nullptr);
    (void)backend->attach(entry(0x0300, 1), nullptr);
    drainMainQueue();
    EXPECT_EQ(delegate.events.size(), 1);
    EXPECT_TRUE(discovery->devFound());
    backend->remove(first);
    drainMainQueue();
    EXPECT_FALSE(discovery->devFound());
    (void)backend->attach(entry(0x0300, 1), nullptr);
    drainMainQueue();
    EXPECT_EQ(delegate.events.size(), 3) << delegate.events.join('\n').toStdString();
}

TEST_F(DiscoveryTest, NoReportAfterTeardownAndNoneWithoutDelegate)
{
    EXPECT_FALSE(QvDeviceDiscovery::initWithPid(0x0400, QStringLiteral("Mouse"), nullptr, backend, kVendor));
    auto discovery = QvDeviceDiscovery::initWithPid(0x0400, QStringLiteral("Mouse"), &delegate, backend, kVendor);
    (void)backend->attach(entry(0x0400), nullptr); // queued for the main thread
    discovery.reset();
    drainMainQueue();
    EXPECT_TRUE(delegate.events.isEmpty());
}

TEST(VendorID, EnvironmentOverridesTheBuildDefault)
{
    const QByteArray saved = qgetenv(QvVendorID::kEnvironmentVariable);
    qputenv(QvVendorID::kEnvironmentVariable, "0x1A2b");
    EXPECT_EQ(QvVendorID::value(), 0x1A2B);
    qputenv(QvVendorID::kEnvironmentVariable, "not hex");
    EXPECT_EQ(QvVendorID::value(), QvVendorID::buildDefault());
    if (saved.isNull())
        qunsetenv(QvVendorID::kEnvironmentVariable);
    else
        qputenv(QvVendorID::kEnvironmentVariable, saved);
}

// Another process on the session bus sees the announcements, and the device
// object attaches and detaches with the simulated device.
TEST(DiscoveryAcrossProcesses, AttachAndRemovalOfProduct04D2ReachAnotherProcess)
{
    ASSERT_TRUE(qv::DistributedNotificationCenter::defaultCenter().isConnected());
    const auto listen = [](const QString &name) {
        auto peer = std::make_unique<QProcess>();
        peer->start(QStringLiteral(QV_NOTIFICATION_PEER), {QStringLiteral("listen"), name.toUtf8().toBase64()});
        EXPECT_TRUE(peer->waitForReadyRead(10000));
        EXPECT_EQ(peer->readLine().trimmed(), QByteArray("ready"));
        return peer;
    };
    const auto heard = [](QProcess &peer) {
        if (!runUntil([&] { return peer.state() == QProcess::NotRunning; }))
            return QString();
        const QList<QByteArray> fields = peer.readAll().trimmed().split(' ');
        return peer.exitCode() == 0 && fields.size() >= 2 && fields[0] == "notification"
            ? QString::fromUtf8(QByteArray::fromBase64(fields[1]))
            : QString();
    };
    auto attachedPeer = listen(QStringLiteral("Device Attached 1234"));
    auto removedPeer = listen(QStringLiteral("Device Removed 1234"));

    qv::ManualClock clock;
    qv::ScopedClock scopedClock {clock};
    auto backend = std::make_shared<qv::hid::SimulatedHidBackend>();
    QTemporaryDir folder;
    QvDeviceServices services;
    installDeviceLinks(services, {backend, std::make_shared<qv::usb::SimulatedUsbBackend>(), nullptr,
                                  folder.filePath(QStringLiteral("none.socket")), kVendor});
    QvStubDeviceManager manager;
    QvRecordingDeviceDelegate recorder;
    std::shared_ptr<QvDevice> device =
        QvDevice::initWithPID(0x04D2, QStringLiteral("Test Mouse"), QStringLiteral("Mouse"), QVariantMap {}, &recorder, services);
    ASSERT_TRUE(device);
    device->setParent(&manager);

    const quint64 id = backend->attach(entry(0x04D2), nullptr);
    EXPECT_EQ(heard(*attachedPeer), QStringLiteral("Device Attached 1234"));
    ASSERT_TRUE(runUntil([&] { return device->isDeviceAttached(); }));
    // No driver host: the link is there and answers 252.
    quint8 request[4] = {1, 2, 3, 4};
    EXPECT_EQ(device->sendRequest(request), 252);

    backend->remove(id);
    EXPECT_EQ(heard(*removedPeer), QStringLiteral("Device Removed 1234"));
    ASSERT_TRUE(runUntil([&] { return !device->isDeviceAttached(); }));
    EXPECT_EQ(recorder.events(), (QStringList {QStringLiteral("deviceAttached(1234)"),
                                               QStringLiteral("deviceDetached(1234)")}));
}
