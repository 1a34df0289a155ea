// The device detector over the simulated HID backend: the connected-device
// list and its file, what the delegate hears at arrivals and removals, and
// the driver approval hold-back.
#include "Common/QvDriverProbe.h"
#include "apps/updater/MainClasses/QvHidDeviceConnect.h"
#include "apps/updater/tests/UpdaterDeviceFixture.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/PropertyList.h"
#include "platform/usb/UsbBackend.h"
#include "testing/simdevices/QvSimulatedFeatureReportDevice.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>

namespace QvDeviceDetectionTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

class FixedDriverProbe final : public QvDriverProbe
{
public:
    FixedDriverProbe(int status, bool loaded) : _status(status), _loaded(loaded) {}
    int kextutil() override
    {
        ++runs;
        return _status;
    }
    bool isDriverLoaded() override { return _loaded; }
    int runs = 0;

private:
    int _status;
    bool _loaded;
};

class UpdaterDeviceDetection : public ::testing::Test
{
protected:
    // Reports at once unless it reads ahead on its device queue.
    std::unique_ptr<QvHidDeviceConnect> detector(std::shared_ptr<QvDriverProbe> probe = nullptr,
                                                 bool readAhead = false)
    {
        return std::make_unique<QvHidDeviceConnect>(QvHidDeviceConnect::Access {
            fixture.backend, std::move(probe), fixture.tables.get(), kVendor, readAhead});
    }
    static QVariantList listFile()
    {
        return qv::PropertyList::readFile(QvHidDeviceConnect::deviceListPath()).toList();
    }
    static QStringList strings(const QVariantList &devices)
    {
        QStringList out;
        for (const QVariant &device : devices)
            out << device.toMap().value(QStringLiteral("Device String")).toString();
        return out;
    }

    DeviceFixture fixture;
    RecordingBootDelegate delegate;
};

TEST_F(UpdaterDeviceDetection, ListsProductNamesWithoutTheMakerWord)
{
    struct Case
    {
        const char *product;
        const char *listed;
    };
    const Case cases[] = {
        {"Quorvik Mirrel - Mobile Gaming Mouse", "Mirrel"},
        {"quorvik Dravecoi", "Dravecoil"},
        {"Quorvik Skarn Torrin V2", "Skarn Torrin V2"},
        {"QUORVIK Halvor", "Halvor"},
    };
    // The file holds the list as it is.
    auto connect = detector();
    connect->startListen(&delegate);
    quint16 pid = 70;
    std::vector<qv::hid::HidDeviceInfo> entries;
    for (const Case &c : cases)
        entries.push_back(DeviceFixture::entry(pid++, QString::fromLatin1(c.product)));
    fixture.backend->attach(entries, {});
    const QStringList expected {"Mirrel", "Dravecoil", "Skarn Torrin V2", "Halvor"};
    EXPECT_EQ(strings(connect->connectedDevices()), expected);
    EXPECT_EQ(strings(listFile()), expected);
    const QVariantMap first = listFile().front().toMap();
    EXPECT_EQ(first.value("Device Product ID").toInt(), 70);
    EXPECT_EQ(first.value("Device Usage").toInt(), 2);
    EXPECT_EQ(first.value("Bluetooth Device Connected").toBool(), false);
}

TEST_F(UpdaterDeviceDetection, SeveralInterfacesOfOneProductAddOneEntry)
{
    auto connect = detector();
    connect->startListen(&delegate);
    fixture.backend->attach({DeviceFixture::entry(kMouse, "Quorvik Mirrel", 0),
                             DeviceFixture::entry(kMouse, "Quorvik Mirrel", 1),
                             DeviceFixture::entry(kMouse, "Quorvik Mirrel", 2)},
                            {});
    EXPECT_EQ(connect->connectedDevices().size(), 1);
    // A later interface of the same product brings nothing new.
    fixture.backend->attach(DeviceFixture::entry(kMouse, "Quorvik Mirrel", 3), nullptr);
    EXPECT_EQ(delegate.calls, (QStringList {"noDeviceFound", "deviceFoundForPID 60", "noDeviceFound"}));
    EXPECT_EQ(listFile().size(), 1);
}

TEST_F(UpdaterDeviceDetection, TwoNewProductsReportTheWholeListOneReportsItsId)
{
    auto connect = detector();
    fixture.backend->attach(DeviceFixture::entry(kAvnera, "Quorvik Avnera"), nullptr);
    connect->startListen(&delegate);
    fixture.backend->attach({DeviceFixture::entry(kMouse, "Quorvik Mirrel"),
                             DeviceFixture::entry(kKeyboard, "Quorvik Skarn Torrin V2")},
                            {});
    EXPECT_EQ(delegate.calls, (QStringList {"deviceFoundForPID 202", "deviceFound 3"}));
    EXPECT_EQ(strings(delegate.found), (QStringList {"Avnera", "Mirrel", "Skarn Torrin V2"}));
}

TEST_F(UpdaterDeviceDetection, SkipsEntriesWithoutNameOrProductIdAndDefaultsTheUsage)
{
    auto connect = detector();
    connect->startListen(&delegate);
    qv::hid::HidDeviceInfo noUsage = DeviceFixture::entry(kMouse, "Quorvik Mirrel");
    noUsage.usages.clear();
    noUsage.transport = QLatin1String(qv::hid::kTransportBluetooth);
    fixture.backend->attach({DeviceFixture::entry(0, "Quorvik Nothing"), DeviceFixture::entry(kKeyboard, QString()),
                             noUsage},
                            {});
    ASSERT_EQ(connect->connectedDevices().size(), 1);
    const QVariantMap entry = connect->connectedDevices().front().toMap();
    EXPECT_EQ(entry.value("Device Usage").toInt(), 255);
    EXPECT_TRUE(connect->isDeviceBluetoothConnected(kMouse));
    EXPECT_TRUE(connect->isDeviceNameBluetoothConnected("Mirrel"));
    EXPECT_FALSE(connect->isDeviceBluetoothConnected(kKeyboard));
    EXPECT_TRUE(connect->isDeviceNameConnected("Mirrel"));
}

TEST_F(UpdaterDeviceDetection, AProductGoesWithItsLastInterfaceAndTheFileWithTheDetector)
{
    auto connect = detector();
    connect->startListen(&delegate);
    const std::vector<quint64> ids = fixture.backend->attach(
        {DeviceFixture::entry(kMouse, "Quorvik Mirrel", 0), DeviceFixture::entry(kMouse, "Quorvik Mirrel", 1),
         DeviceFixture::entry(kKeyboard, "Quorvik Skarn Torrin V2", 0)},
        {});
    fixture.backend->remove(ids[0]);
    EXPECT_EQ(connect->connectedDevices().size(), 2);
    EXPECT_FALSE(delegate.calls.contains("removed 60"));
    fixture.backend->remove(ids[1]);
    EXPECT_EQ(strings(connect->connectedDevices()), QStringList {"Skarn Torrin V2"});
    EXPECT_EQ(strings(listFile()), QStringList {"Skarn Torrin V2"});
    EXPECT_TRUE(delegate.calls.contains("removed 60"));

    ASSERT_TRUE(QFile::exists(QvHidDeviceConnect::deviceListPath()));
    connect.reset();
    EXPECT_FALSE(QFile::exists(QvHidDeviceConnect::deviceListPath()));
    // A new detector reports what is there again and writes the file anew.
    RecordingBootDelegate second;
    auto again = detector();
    again->startListen(&second);
    EXPECT_EQ(second.calls, QStringList {"deviceFoundForPID 61"});
    EXPECT_EQ(strings(listFile()), QStringList {"Skarn Torrin V2"});
}

TEST_F(UpdaterDeviceDetection, AnotherVendorsDeviceIsNeitherListedNorOpened)
{
    auto connect = detector();
    connect->startListen(&delegate);
    fixture.backend->attach(DeviceFixture::entry(kMouse, "Quorvik Mirrel", 0, kOtherVendor), nullptr);
    EXPECT_TRUE(connect->connectedDevices().isEmpty());
    EXPECT_EQ(connect->getFWVersion(kMouse), QString());
    EXPECT_EQ(connect->getFWDeviceMode(kMouse), 1);
}

TEST_F(UpdaterDeviceDetection, ArrivalsFromAnotherThreadReachTheDelegateOnTheDetectorsThread)
{
    auto connect = detector();
    connect->startListen(&delegate);
    std::thread([this] { fixture.backend->attach(DeviceFixture::entry(kMouse, "Quorvik Mirrel"), nullptr); }).join();
    EXPECT_EQ(delegate.calls, QStringList {"noDeviceFound"});
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate.calls, (QStringList {"noDeviceFound", "deviceFoundForPID 60"}));
}

TEST_F(UpdaterDeviceDetection, WhileTheDriverWaitsForApprovalProductsThatNeedItAreHeldBack)
{
    const auto probe = std::make_shared<FixedDriverProbe>(QvDriverProbe::kNeedsApproval, false);
    auto connect = detector(probe);
    connect->startListen(&delegate);
    fixture.backend->attach(DeviceFixture::entry(kMouse, "Quorvik Mirrel"), nullptr);
    // A batch of only such products reports nothing at all.
    const std::vector<quint64> held = fixture.backend->attach(
        {DeviceFixture::entry(kKeypad, "Quorvik Kestrel"), DeviceFixture::entry(kOrrin, "Quorvik Orrin")}, {});
    EXPECT_EQ(delegate.calls, QStringList {"noDeviceFound"});
    fixture.backend->attach({DeviceFixture::entry(kKeyboard, "Quorvik Skarn Torrin V2"),
                             DeviceFixture::entry(kAvnera, "Quorvik Avnera")},
                            {});
    EXPECT_EQ(delegate.calls.last(), "deviceFound 1");
    EXPECT_EQ(strings(delegate.found), QStringList {"Avnera"});
    EXPECT_EQ(connect->connectedDevices().size(), 5);
    // Removals are reported all the same; the tool ran once.
    fixture.backend->remove(held[0]);
    EXPECT_EQ(delegate.calls.last(), "removed 62");
    EXPECT_EQ(probe->runs, 1);
}

TEST_F(UpdaterDeviceDetection, DriverApprovalAnswers)
{
    struct Case
    {
        int status;
        bool loaded;
        bool needsApproval;
    };
    const Case cases[] = {
        {QvDriverProbe::kNeedsApproval, false, true},
        {QvDriverProbe::kNotLoaded, false, true},
        {QvDriverProbe::kNotLoaded, true, false},
        {0, false, false},
    };
    for (const Case &c : cases) {
        const auto probe = std::make_shared<FixedDriverProbe>(c.status, c.loaded);
        auto connect = detector(probe);
        EXPECT_EQ(connect->driverNeedsApprovalToLoad(), c.needsApproval) << c.status << " " << c.loaded;
        EXPECT_EQ(connect->driverNeedsApprovalToLoad(), c.needsApproval);
        EXPECT_EQ(probe->runs, 1);
    }
}

TEST_F(UpdaterDeviceDetection, ControlTransfersFailWithoutABootloader)
{
    auto connect = detector();
    quint8 buffer[8] = {};
    EXPECT_FALSE(connect->_isDeviceConnected());
    EXPECT_NE(connect->readFromDevice(0x01, 0, 0, sizeof buffer, buffer), 0);
    EXPECT_NE(connect->writeToDevice(0x02, 0, 0, sizeof buffer, buffer), 0);
}

TEST_F(UpdaterDeviceDetection, NewProductsAreReadOnTheDeviceQueueBeforeTheyAreReported)
{
    auto connect = detector(nullptr, true);
    connect->startListen(&delegate);
    const auto mouse = std::make_shared<QvSimulatedFeatureReportDevice>();
    mouse->setSerialNumber("MS-1");
    mouse->setEdition(2);
    fixture.backend->attach(DeviceFixture::entry(kMouse, "Quorvik Mirrel"), mouse);
    connect->waitForDeviceQueue();
    EXPECT_EQ(delegate.calls, (QStringList {"noDeviceFound", "deviceFoundForPID 60"}));
    const qsizetype asked = mouse->received().size();
    EXPECT_EQ(asked, 2); // edition and serial number
    // The main thread's questions are answered from what was read.
    EXPECT_EQ(connect->getSerialNumber(kMouse), "MS-1");
    EXPECT_EQ(connect->getDeviceEditionId(kMouse), "2");
    EXPECT_EQ(mouse->received().size(), asked);
}

TEST_F(UpdaterDeviceDetection, AProductThatLeavesWhileBeingReadIsNotReported)
{
    auto connect = detector(nullptr, true);
    connect->startListen(&delegate);
    const quint64 id = fixture.backend->attach(DeviceFixture::entry(kKeyboard, "Quorvik Skarn Torrin V2"), nullptr);
    fixture.backend->remove(id);
    connect->waitForDeviceQueue();
    EXPECT_EQ(delegate.calls, (QStringList {"noDeviceFound", "removed 61"}));
}

TEST_F(UpdaterDeviceDetection, ABootloaderIsTakenAfterAPauseThatDoesNotBlockAndServesTheControlTransfers)
{
    const auto usb = std::make_shared<qv::usb::SimulatedUsbBackend>();
    QList<qv::usb::ControlSetup> transfers;
    const auto handler = [&transfers](const qv::usb::ControlSetup &setup, std::span<quint8> data) {
        transfers.append(setup);
        return std::optional<std::size_t>(data.size());
    };
    auto connect = std::make_unique<QvHidDeviceConnect>(
        QvHidDeviceConnect::Access {fixture.backend, nullptr, fixture.tables.get(), kVendor, false, usb});
    connect->startListen(&delegate);
    usb->addDevice(kOtherVendor, QvHidDeviceConnect::kBootloaderProductID, handler, 61);
    usb->addDevice(kVendor, QvHidDeviceConnect::kBootloaderProductID, handler, kMouse);
    EXPECT_FALSE(connect->_isDeviceConnected());
    EXPECT_FALSE(delegate.calls.contains("startFlashing"));

    fixture.clock.advance(QvHidDeviceConnect::kBootloaderPause);
    qv::MainQueueTimer::waitUntilIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate.calls.count("startFlashing"), 1);
    EXPECT_TRUE(connect->_isDeviceConnected());
    EXPECT_EQ(connect->bootloaderRelease(), kMouse);

    quint8 block[4] = {1, 2, 3, 4};
    EXPECT_EQ(connect->writeToDevice(0x21, 0x0102, 0x0304, sizeof block, block), 0);
    EXPECT_EQ(connect->readFromDevice(0x22, 0, 0, sizeof block, block), 0);
    ASSERT_EQ(transfers.size(), 2);
    EXPECT_EQ(transfers[0].requestType, 0x40);
    EXPECT_EQ(transfers[0].request, 0x21);
    EXPECT_EQ(transfers[0].value, 0x0102);
    EXPECT_EQ(transfers[0].index, 0x0304);
    EXPECT_EQ(transfers[1].requestType, 0xC0);

    // Gone: the transfers fail again and send nothing.
    usb->removeDevice(kVendor, QvHidDeviceConnect::kBootloaderProductID);
    EXPECT_FALSE(connect->_isDeviceConnected());
    EXPECT_NE(connect->writeToDevice(0x21, 0, 0, sizeof block, block), 0);
    EXPECT_EQ(transfers.size(), 2);
}

} // namespace
} // namespace QvDeviceDetectionTests
