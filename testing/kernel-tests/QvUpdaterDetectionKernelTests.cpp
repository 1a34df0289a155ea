// The updater's device detector against the kernel's HID stack: a bridged
// device answering the 90-byte feature report is found through hidapi and
// hidraw, listed under its product name, and read for its firmware version.
#include "apps/updater/MainClasses/QvBootDeviceProtocol.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvHidDeviceConnect.h"
#include "platform/hid/HidapiBackend.h"
#include "testing/simdevices/QvSimulatedFeatureReportDevice.h"
#include "testing/simdevices/QvSimulatedHIDLink.h"
#include "testing/uhid-bridge/QvUhidBridge.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

bool runUntil(const std::function<bool()> &condition, int milliseconds = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

constexpr quint16 kVendor = 0x7A13;
constexpr quint16 kProduct = 0x0C3C;

// One vendor-defined collection with an unnumbered 90-byte feature report.
const QByteArray kDescriptor = QByteArray::fromHex("0600ff0901a101" "150026ff00" "7508955a" "b102" "c0");

// The feature-report model as a link the bridge can drive.
class FeatureReportLink final : public QvSimulatedHIDLink
{
public:
    explicit FeatureReportLink(std::shared_ptr<QvSimulatedFeatureReportDevice> device) : _device(std::move(device)) {}

protected:
    int onSend(const Report &report) override
    {
        return _device->setReport(report.reportType, quint8(report.reportID), report.bytes) ? 0 : 252;
    }
    int onRead(const QString &, std::span<quint8> buffer, std::size_t *length) override
    {
        const std::optional<QByteArray> answer = _device->getReport(2, 0);
        if (!answer)
            return 253;
        const std::size_t size = std::min<std::size_t>({buffer.size(), *length, std::size_t(answer->size())});
        std::memcpy(buffer.data(), answer->constData(), size);
        *length = size;
        return 0;
    }

private:
    std::shared_ptr<QvSimulatedFeatureReportDevice> _device;
};

class Delegate final : public qv::updater::QvBootDeviceProtocol
{
public:
    void deviceFound(const QVariantList &) override { ++found; }
    void informDeviceRemovalClient(const QVariantMap &) override { ++removed; }
    void noDeviceFound() override {}
    void deviceFoundForPID(quint16 productId) override { foundIDs.append(productId); }
    void downloadFWForBootLoaderDevicesWithPID(quint16) override {}
    void startFlashing() override {}
    int found = 0;
    int removed = 0;
    QList<quint16> foundIDs;
};

TEST(UpdaterDetectionKernel, TheDetectorFindsABridgedDeviceAndReadsItsFirmwareVersionOverHidraw)
{
    if (!QFile::exists(QLatin1String(QvUhidBridge::kDefaultPath)))
        GTEST_SKIP() << "no /dev/uhid: run through scripts/vm-test";
    QTemporaryDir folder;
    qputenv("QV_TMP_DIR", folder.filePath(QStringLiteral("tmp")).toLocal8Bit());
    const qv::updater::QvDeviceInfo tables(folder.path()); // no table: nothing needs the driver

    auto device = std::make_shared<QvSimulatedFeatureReportDevice>();
    device->setFirmware(1, 2, 3);
    QvUhidDeviceIdentity identity;
    identity.reportDescriptor = kDescriptor;
    identity.vendorID = kVendor;
    identity.productID = kProduct;
    identity.name = QStringLiteral("Quorvik Mirrel - Mobile Gaming Mouse");
    QString error;
    auto link = std::make_shared<FeatureReportLink>(device);
    (void)link->openHIDInterface();
    std::unique_ptr<QvUhidBridge> bridge = QvUhidBridge::create(identity, link, &error);
    ASSERT_NE(bridge, nullptr) << error.toStdString();
    ASSERT_TRUE(bridge->waitUntilStarted(std::chrono::seconds(30)));

    Delegate delegate;
    qv::updater::QvHidDeviceConnect detector(
        {qv::hid::HidapiBackend::shared(), nullptr, &tables, kVendor, /*readAhead=*/false});
    detector.startListen(&delegate);
    ASSERT_TRUE(runUntil([&] { return delegate.foundIDs.contains(kProduct); }));
    ASSERT_EQ(detector.connectedDevices().size(), 1);
    EXPECT_EQ(detector.connectedDevices().front().toMap().value(QStringLiteral("Device String")).toString(),
              QStringLiteral("Mirrel"));
    EXPECT_EQ(detector.getFWVersion(kProduct), QStringLiteral("1.02.03"));

    bridge->destroy();
    EXPECT_TRUE(runUntil([&] { return delegate.removed == 1; }));
    EXPECT_TRUE(detector.connectedDevices().isEmpty());
    qunsetenv("QV_TMP_DIR");
}

} // namespace
