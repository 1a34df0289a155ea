// Device access through the kernel as real hardware meets it: a 0x3000
// device on the Bluetooth bus answers its exchange through hidraw with
// every byte in place, and a keyboard and a mouse without a USB interface
// above them are found by their top-level usage, get their device managers
// in the engine's registry and are announced on the session bus.
#include "engine/core/QvCoreEngineAppDelegate.h"
#include "engine/core/QvProductPropertyList.h"
#include "engine/devices/QvCommandProcessor.h"
#include "engine/devices/QvDevice.h"
#include "engine/devices/QvDeviceLinkServices.h"
#include "engine/manager/QvProductDeviceManager.h"

#include "testing/device-fakes/QvRecordingDeviceDelegate.h"
#include "testing/device-fakes/QvStubDeviceManager.h"
#include "testing/kernel-tests/KernelTestSupport.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/hid/HidapiBackend.h"
#include "platform/usb/UsbBackend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

#include <array>
#include <functional>
#include <list>

namespace {

constexpr quint16 kVendor = 0x7A13;

using kerneltest::heard;
using kerneltest::listen;
using kerneltest::runUntil;

class KernelDeviceAccessTest : public ::testing::Test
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
        for (QProcess &bridge : bridges) {
            if (bridge.state() != QProcess::NotRunning) {
                bridge.kill();
                bridge.waitForFinished();
            }
        }
    }

    bool startBridge(const QString &model, quint16 product, const QString &bus, const QStringList &settings = {})
    {
        QStringList arguments {QStringLiteral("--model"), model, QStringLiteral("--vendor"),
                               QString::number(kVendor, 16), QStringLiteral("--product"),
                               QString::number(product, 16), QStringLiteral("--bus"), bus};
        for (const QString &setting : settings)
            arguments << QStringLiteral("--set") << setting;
        QProcess &bridge = bridges.emplace_back();
        bridge.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        bridge.start(QStringLiteral(QV_UHID_BRIDGE), arguments);
        return bridge.waitForReadyRead(60000) && bridge.readLine().trimmed() == "ready";
    }

    qv::ManualClock clock; // the settle time and read delays pass at once
    qv::ScopedClock scopedClock {clock};
    QTemporaryDir folder;
    QvDeviceServices services;
    std::list<QProcess> bridges;
};

} // namespace

TEST_F(KernelDeviceAccessTest, Platform3000OverBluetoothAnswersThroughHidrawWithItsStatusByte)
{
    constexpr quint16 product = 0x0C01;
    constexpr quint16 platform = 0x3000;
    QvStubDeviceManager manager;
    QvRecordingDeviceDelegate recorder;
    const QVariantMap configuration {{QString::fromLatin1(QvDevice::kPlatformUsed), int(platform)},
                                     {QString::fromLatin1(QvDevice::kProtocolReadDelay), 1000}};
    std::shared_ptr<QvDevice> device = QvDevice::initWithPID(product, QStringLiteral("Kernel BT Mouse"),
                                                             QStringLiteral("Mouse"), configuration, &recorder,
                                                             services);
    ASSERT_TRUE(device);
    device->setParent(&manager);

    ASSERT_TRUE(startBridge(QStringLiteral("3000"), product, QStringLiteral("bluetooth"),
                            {QStringLiteral("answer=0186:0A0B")}));
    ASSERT_TRUE(runUntil([&] { return device->isDeviceAttached(); }));
    EXPECT_TRUE(device->isBluetoothDevice());

    // A query with an answer set, then a write and the query that reads it
    // back: every reply passes only with its status (2, done) at byte 7
    // and its data from byte 8.
    std::array<quint8, 256> params {};
    std::array<quint8, 256> reply {};
    const auto execute = [&](quint16 code) {
        return QvCommandProcessor::executeCommandToDevice(device.get(), platform, 0x00, code, params.data(),
                                                          reply.data());
    };
    const auto replyBytes = [&](int count) {
        return QByteArray(reinterpret_cast<const char *>(reply.data()), count).toHex();
    };
    ASSERT_EQ(execute(0x0086), 0); // keyboard layout, device command 0x0186
    EXPECT_EQ(replyBytes(2), QByteArray("0a0b"));
    params[0] = 3;
    params[1] = 0x80;
    ASSERT_EQ(execute(0x0004), 0); // device mode, device command 0x0102
    reply.fill(0);
    ASSERT_EQ(execute(0x0084), 0); // and back, device command 0x0182
    EXPECT_EQ(replyBytes(2), QByteArray("0380"));

    bridges.front().write("quit\n");
    ASSERT_TRUE(bridges.front().waitForFinished(60000));
    ASSERT_TRUE(runUntil([&] { return !device->isDeviceAttached(); }));
}

TEST_F(KernelDeviceAccessTest, KeyboardAndMouseWithoutUSBInterfaceGetTheirManagersAndAreAnnounced)
{
    struct Product
    {
        const char *model;
        const char *deviceType;
        quint16 pid;
    };
    const Product products[] = {{"keyboard", "Keyboard", 0x0D01}, {"mouse", "Mouse", 0x0D02}};

    // The engine's registry, with managers over the kernel's devices.
    QvCoreEngineServices engineServices;
    QvCoreEngineAppDelegate *engine = nullptr;
    engineServices.deviceManagerFactory = [this, &engine](const QVariantMap &settings, QvCoreEngineAppDelegate *parent,
                                                          bool isWired) -> std::unique_ptr<QvDeviceManager> {
        QvDeviceManagerServices managerServices;
        managerServices.deviceServices = services;
        managerServices.vendorID = [] { return kVendor; };
        managerServices.deviceManagerWithPID = [&engine](int productId) {
            return engine ? engine->getDeviceManagerWithPID(productId) : nullptr;
        };
        return QvProductDeviceManager::initWithSettings(settings, parent, isWired, std::move(managerServices));
    };
    auto delegate = std::make_unique<QvCoreEngineAppDelegate>(std::move(engineServices));
    engine = delegate.get();

    // Their device plug-ins' product lists, found by the engine's plug-in
    // scan.
    qputenv("QV_APP_SUPPORT_DIR", folder.filePath(QStringLiteral("appsupport")).toLocal8Bit());
    std::vector<std::unique_ptr<QProcess>> peers;
    for (const Product &product : products) {
        const QString name = QLatin1String(product.model);
        const QString plugin = QvProductPropertyList::pluginsFolder() + u'/' + name;
        const QString path = QvProductPropertyList::productListPath(plugin, name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        const QVariantMap list {
            {QStringLiteral("Default Settings"),
             QVariantMap {{QStringLiteral("DeviceSettings"),
                           QVariantMap {{QStringLiteral("DeviceType"), QLatin1String(product.deviceType)},
                                        {QStringLiteral("PID"), int(product.pid)},
                                        {QStringLiteral("ProductString"), name}}}}},
            {QStringLiteral("Device Configuration"),
             QVariantMap {{QString::fromLatin1(QvDevice::kPlatformUsed), 0x2500},
                          {QString::fromLatin1(QvDevice::kProtocolReadDelay), 1000}}},
        };
        ASSERT_TRUE(qv::PropertyList::writeFile(path, list, qv::PlistFormat::Xml));
        peers.push_back(listen(QStringLiteral("Device Attached %1").arg(product.pid)));
    }
    delegate->_findInstalledDevices();
    for (const Product &product : products) {
        ASSERT_TRUE(delegate->getDeviceManagerWithPID(product.pid)) << product.model;
        ASSERT_TRUE(startBridge(QLatin1String(product.model), product.pid, QStringLiteral("usb")));
    }

    for (std::size_t i = 0; i < std::size(products); ++i) {
        const Product &product = products[i];
        SCOPED_TRACE(product.model);
        EXPECT_EQ(heard(*peers[i]), QStringLiteral("Device Attached %1").arg(product.pid));
        QvDeviceManager *manager = delegate->getDeviceManagerWithPID(product.pid);
        ASSERT_TRUE(manager);
        ASSERT_TRUE(manager->device());
        EXPECT_EQ(manager->device()->deviceType(), QLatin1String(product.deviceType));
    }
    ASSERT_TRUE(runUntil([&] { return delegate->getAllConnectedPIDs().size() == 2; }));
    QList<int> connected;
    for (const QVariant &pid : delegate->getAllConnectedPIDs())
        connected.append(pid.toInt());
    std::sort(connected.begin(), connected.end());
    EXPECT_EQ(connected, (QList<int> {0x0D01, 0x0D02}));

    delegate.reset();
    engine = nullptr;
    qunsetenv("QV_APP_SUPPORT_DIR");
}
