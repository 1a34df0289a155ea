// The engine's real HID backend (hidapi over hidraw, libudev) against the
// kernel: a device stood up by the uhid bridge in a process of its own is
// discovered, announced to another process on the session bus, answers its
// platform's commands through hidraw, and is announced removed when the
// bridge ends.
#include "engine/devices/QvCommandProcessor.h"
#include "engine/devices/QvDevice.h"
#include "engine/devices/QvDeviceLinkServices.h"

#include "testing/device-fakes/QvRecordingDeviceDelegate.h"
#include "testing/device-fakes/QvStubDeviceManager.h"
#include "testing/kernel-tests/KernelTestSupport.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/hid/HidapiBackend.h"
#include "platform/usb/UsbBackend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
#include <functional>

namespace {

constexpr quint16 kVendor = 0x7A11;
constexpr quint16 kProduct = 0x04D2;
constexpr quint16 kPlatform = 0x2500;

using kerneltest::heard;
using kerneltest::listen;
using kerneltest::runUntil;

class KernelDiscoveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFile::exists(QStringLiteral("/dev/uhid")))
            GTEST_SKIP() << "no /dev/uhid: run through scripts/vm-test";
        ASSERT_TRUE(qv::DistributedNotificationCenter::defaultCenter().isConnected());
        installDeviceLinks(services, {qv::hid::HidapiBackend::shared(), qv::usb::LibusbBackend::shared(), nullptr,
                                      folder.filePath(QStringLiteral("none.socket")), kVendor});
    }

    void TearDown() override
    {
        if (bridge.state() != QProcess::NotRunning) {
            bridge.kill();
            bridge.waitForFinished();
        }
    }

    // A uhid device has no USB interface above it; this device type is
    // matched on any interface.
    std::shared_ptr<QvDevice> makeDevice(quint16 product, quint16 platform)
    {
        const QVariantMap configuration {{QString::fromLatin1(QvDevice::kPlatformUsed), int(platform)},
                                         {QString::fromLatin1(QvDevice::kProtocolReadDelay), 1000}};
        std::shared_ptr<QvDevice> device = QvDevice::initWithPID(product, QStringLiteral("Kernel Mat"),
                                                                 QStringLiteral("Mousemat"), configuration,
                                                                 &recorder, services);
        if (device)
            device->setParent(&manager);
        return device;
    }

    bool startBridge(const QString &model, quint16 product, const QStringList &settings)
    {
        QStringList arguments {QStringLiteral("--model"), model, QStringLiteral("--vendor"),
                               QString::number(kVendor, 16), QStringLiteral("--product"),
                               QString::number(product, 16)};
        for (const QString &setting : settings)
            arguments << QStringLiteral("--set") << setting;
        bridge.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        bridge.start(QStringLiteral(QV_UHID_BRIDGE), arguments);
        return bridge.waitForReadyRead(60000) && bridge.readLine().trimmed() == "ready";
    }

    bool stopBridge()
    {
        bridge.write("quit\n");
        return bridge.waitForFinished(60000) && bridge.exitStatus() == QProcess::NormalExit
            && bridge.exitCode() == 0;
    }

    int execute(QvDevice *device, quint16 platform, quint16 code)
    {
        return QvCommandProcessor::executeCommandToDevice(device, platform, 0x00, code, params.data(), reply.data());
    }

    QByteArray replyBytes(int count) const { return QByteArray(reinterpret_cast<const char *>(reply.data()), count); }

    qv::ManualClock clock; // the settle time and read delays pass at once
    qv::ScopedClock scopedClock {clock};
    QTemporaryDir folder;
    QvDeviceServices services;
    QvStubDeviceManager manager;
    QvRecordingDeviceDelegate recorder;
    QProcess bridge;
    std::array<quint8, 256> params {};
    std::array<quint8, 256> reply {};
};

} // namespace

TEST_F(KernelDiscoveryTest, BridgedDeviceIsFoundAnsweredOverHidrawAndRemovedWithTheBridge)
{
    auto attachedPeer = listen(QStringLiteral("Device Attached 1234"));
    std::shared_ptr<QvDevice> device = makeDevice(kProduct, kPlatform);
    ASSERT_TRUE(device);

    ASSERT_TRUE(startBridge(QStringLiteral("2500"), kProduct, {QStringLiteral("answer=0081:0123")}));
    EXPECT_EQ(heard(*attachedPeer), QStringLiteral("Device Attached 1234"));
    ASSERT_TRUE(runUntil([&] { return device->isDeviceAttached(); }));

    ASSERT_EQ(execute(device.get(), kPlatform, 0x0081), 0);
    EXPECT_EQ(replyBytes(2).toHex(), QByteArray("0123"));

    const QByteArray serial("KERNEL-0123456789ABCDE");
    std::copy(serial.begin(), serial.end(), params.begin());
    ASSERT_EQ(execute(device.get(), kPlatform, 0x0002), 0);
    reply.fill(0);
    ASSERT_EQ(execute(device.get(), kPlatform, 0x0082), 0);
    EXPECT_EQ(replyBytes(22), serial);

    auto removedPeer = listen(QStringLiteral("Device Removed 1234"));
    ASSERT_TRUE(stopBridge());
    EXPECT_EQ(heard(*removedPeer), QStringLiteral("Device Removed 1234"));
    ASSERT_TRUE(runUntil([&] { return !device->isDeviceAttached(); }));
    EXPECT_EQ(recorder.events(), (QStringList {QStringLiteral("deviceAttached(1234)"),
                                               QStringLiteral("deviceDetached(1234)")}));
    EXPECT_NE(execute(device.get(), kPlatform, 0x0081), 0);
}

TEST_F(KernelDiscoveryTest, Platform2000ProfileDataRoundTripsOverHidraw)
{
    constexpr quint16 product = 0x04D3;
    std::shared_ptr<QvDevice> device = makeDevice(product, 0x2000);
    ASSERT_TRUE(device);
    ASSERT_TRUE(startBridge(QStringLiteral("2000"), product, {}));
    ASSERT_TRUE(runUntil([&] { return device->isDeviceAttached(); }));

    for (int i = 0; i < 80; ++i)
        params[std::size_t(i)] = quint8(i + 1);
    ASSERT_EQ(execute(device.get(), 0x2000, 0x0006), 0);
    params.fill(0);
    params[0] = 3;
    reply.fill(0xEE);
    ASSERT_EQ(execute(device.get(), 0x2000, 0x0106), 0);
    for (int i = 0; i < 72; ++i)
        ASSERT_EQ(reply[std::size_t(i)], quint8(i + 1)) << i;

    ASSERT_TRUE(stopBridge());
    ASSERT_TRUE(runUntil([&] { return !device->isDeviceAttached(); }));
}
