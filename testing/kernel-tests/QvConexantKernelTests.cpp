// The Conexant headset flasher against the kernel's HID stack: the simulated
// chip behind the uhid bridge is found by vendor and product id through
// hidapi and hidraw, its version read, and the image written into its EEPROM
// with every piece read back through hidraw.
#include "apps/updater/Firmware/QvConexantFWUpdater.h"
#include "apps/updater/Firmware/QvFWUpdaterProtocol.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "platform/foundation/PropertyList.h"
#include "platform/hid/HidapiBackend.h"
#include "testing/simdevices/QvFirmwareImageText.h"
#include "testing/uhid-bridge/QvUhidBridge.h"
#include "testing/uhid-bridge/QvUhidConexantLink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace {

constexpr quint16 kVendor = 0x7A13;
constexpr quint16 kProduct = 0x0A01;

class Reports final : public qv::updater::QvFWUpdaterProtocol
{
public:
    bool connectToDevice(quint16) override { return false; }
    int writeToDevice(quint8, quint16, quint16, quint16, quint8 *) override { return -1; }
    int readFromDevice(quint8, quint16, quint16, quint16, quint8 *) override { return -1; }
    void postupdateBar(double value, bool isFinish, const QString &) override
    {
        points = points + value;
        finished = finished || isFinish;
    }
    void postFWUpdaterCancelledWithProductName(const QString &) override { cancelled = true; }
    bool isThisDeviceConnected(quint16) override { return true; }
    void setFWUpdatingCancelled() override {}
    std::atomic<double> points = 0;
    std::atomic<bool> finished = false;
    std::atomic<bool> cancelled = false;
};

TEST(ConexantKernel, TheBridgedChipIsFlashedThroughHidrawAndHoldsTheImage)
{
    if (!QFile::exists(QLatin1String(QvUhidBridge::kDefaultPath)))
        GTEST_SKIP() << "no /dev/uhid: run through scripts/vm-test";
    QTemporaryDir folder;
    ASSERT_TRUE(qv::PropertyList::writeFile(
        folder.filePath(QStringLiteral("devicelist.plist")),
        QVariantMap {{QStringLiteral("Headset"),
                      QVariantMap {{QString::number(kProduct),
                                    QVariantMap {{QStringLiteral("name"), QStringLiteral("Vesk Wireless")},
                                                 {QStringLiteral("platform"), 61442}}}}}},
        qv::PlistFormat::Xml));
    const qv::updater::QvDeviceInfo tables(folder.path());

    auto link = std::make_shared<QvUhidConexantLink>();
    link->chip()->setVersion(2, 5, 7);
    (void)link->openHIDInterface();
    QvUhidDeviceIdentity identity;
    identity.reportDescriptor = QvUhidConexantLink::reportDescriptor();
    identity.vendorID = kVendor;
    identity.productID = kProduct;
    identity.name = QStringLiteral("Quorvik Vesk Wireless");
    QString error;
    std::unique_ptr<QvUhidBridge> bridge = QvUhidBridge::create(identity, link, &error);
    ASSERT_NE(bridge, nullptr) << error.toStdString();
    ASSERT_TRUE(bridge->waitUntilStarted(std::chrono::seconds(30)));

    Reports reports;
    qv::updater::QvConexantFWUpdater updater({qv::hid::HidapiBackend::shared(), kVendor, &tables}, &reports);
    ASSERT_TRUE(updater.isSupportedPID(kProduct));
    QString version;
    QElapsedTimer waited;
    waited.start();
    while (version.isNull() && waited.elapsed() < 30000) {
        version = updater.getFormedFWString(kProduct);
        if (version.isNull())
            QThread::msleep(200);
    }
    EXPECT_EQ(version, QStringLiteral("2.05.07"));

    QByteArray image = "S00600004844521B\n";
    for (quint16 address = 0x2000; address < 0x2100; address += 32)
        image += qv::simdevices::s3Line(address, qv::simdevices::pattern(32, address));
    image += "S70500000000FA\n";
    QFile file(folder.filePath(QStringLiteral("image.s37")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();
    ASSERT_TRUE(updater.setProductID(kProduct, QStringLiteral("Quorvik Vesk"), file.fileName(), true));
    EXPECT_EQ(updater.startFlashingProcess(), 0);
    EXPECT_TRUE(reports.finished);
    EXPECT_FALSE(reports.cancelled);
    EXPECT_NEAR(reports.points, 100, 1e-9);
    for (quint16 address = 0x2000; address < 0x2100; address += 32)
        EXPECT_EQ(link->chip()->eeprom().mid(address, 32), qv::simdevices::pattern(32, address)) << address;

    bridge->destroy();
}

} // namespace
