// The Bluetooth LE device wrapper and its characteristics over the
// simulated central.

#include "engine/devices/QvBLEDevice.h"

#include "platform/ble/BLESimulatedCentral.h"
#include "platform/foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <atomic>
#include <mutex>

namespace {

using qv::BLESimulatedPeripheral;

const QByteArray kPnPID = QByteArray::fromHex("02abcd8e000100");

// Routes the central's link events nowhere; peripheral events go to the
// devices themselves.
class NullCentralDelegate final : public qv::BLECentralDelegate
{
public:
    void centralManagerDidUpdateState(qv::BLECentralState) override {}
    void didDiscoverPeripheral(const QString &) override {}
    void didConnectPeripheral(const QString &) override {}
    void didFailToConnectPeripheral(const QString &, const QString &) override {}
    void didDisconnectPeripheral(const QString &, const QString &) override {}
};

struct BLEDeviceTest : ::testing::Test
{
    qv::SerialQueue queue {QStringLiteral("test.bledevice")};
    NullCentralDelegate delegate;
    qv::BLESimulatedCentral central;
    std::shared_ptr<QvBLEDevice> device;

    void SetUp() override { central.setDelegate(&delegate, &queue); }
    void TearDown() override
    {
        central.setDelegate(nullptr, nullptr);
        queue.waitUntilIdle();
    }

    // Links the peripheral and runs the service discovery; true when it
    // completed.
    bool link(const BLESimulatedPeripheral &peripheral)
    {
        central.addPeripheral(peripheral);
        central.connectPeripheral(peripheral.identity);
        device = QvBLEDevice::initWithPeripheral(peripheral.identity, central);
        std::atomic<bool> done {false};
        device->discoverServicesWithBlock([&done](bool success) { done = success; });
        queue.waitUntilIdle();
        return done;
    }
};

TEST_F(BLEDeviceTest, ServiceDiscoveryReadsThePnPID)
{
    ASSERT_TRUE(link(BLESimulatedPeripheral::makerDevice("P1", "Mouse", kPnPID)));
    EXPECT_EQ(device->deviceID(), QLatin1String("142"));
    EXPECT_EQ(device->hwVersion(), QLatin1String("1"));
    EXPECT_EQ(device->fwVersion(), QLatin1String("00.00.00"));
    EXPECT_EQ(device->manufacturer(), QLatin1String("Quorvik"));
    ASSERT_TRUE(device->deviceWriteCharacteristic());
    ASSERT_TRUE(device->deviceReadCharacteristic());
    ASSERT_TRUE(device->deviceBatteryCharacteristic());
    EXPECT_EQ(device->deviceBatteryCharacteristic()->value(), QByteArray(1, char(80)));
    // Vendor entries are stored under the upper-case form.
    EXPECT_TRUE(device->characteristic("52401523-F97C-7F90-0E7F-6C6F4E36DB1C", "52401524-F97C-7F90-0E7F-6C6F4E36DB1C"));

    // A second read does nothing once the id is known.
    bool called = false;
    device->getDeviceIDWithBlock([&called](bool, const QString &) { called = true; });
    queue.waitUntilIdle();
    EXPECT_FALSE(called);
}

TEST_F(BLEDeviceTest, UnreadablePnPIDKeepsTheUnknownIdButCompletes)
{
    // A PnP ID too short for its layout counts as no value.
    ASSERT_TRUE(link(BLESimulatedPeripheral::makerDevice("P2", "", QByteArray::fromHex("02abcd"))));
    EXPECT_EQ(device->deviceID(), QLatin1String(QvBLEDevice::kUnknownDeviceID));
    EXPECT_EQ(device->hwVersion(), QLatin1String("00"));
}

TEST_F(BLEDeviceTest, WithoutThePnPIDDiscoveryNeverCompletes)
{
    auto peripheral = BLESimulatedPeripheral::makerDevice("P3", "", kPnPID);
    peripheral.services[0].characteristics.remove("2a50");
    EXPECT_FALSE(link(peripheral));
}

TEST_F(BLEDeviceTest, ReadsCompleteOldestFirstAndWritesPassTheirError)
{
    ASSERT_TRUE(link(BLESimulatedPeripheral::makerDevice("P4", "", kPnPID)));
    const auto battery = device->deviceBatteryCharacteristic();
    QStringList order;
    std::mutex lock;
    battery->readValueWithBlock([&](const QByteArray &v, const QString &) {
        std::lock_guard g(lock);
        order << "first " + QString::number(quint8(v[0]));
    });
    battery->readValueWithBlock([&](const QByteArray &, const QString &) {
        std::lock_guard g(lock);
        order << "second";
    });
    const auto write = device->deviceWriteCharacteristic();
    write->writeValue("cmd", [&](const QString &error) {
        std::lock_guard g(lock);
        order << "write " + (error.isEmpty() ? QStringLiteral("ok") : error);
    });
    queue.waitUntilIdle();
    EXPECT_EQ(order, (QStringList {"first 80", "second", "write ok"}));
    EXPECT_EQ(central.writes("P4"), QList<QByteArray> {"cmd"});

    central.dropLink("P4", {});
    queue.waitUntilIdle();
    QString failed;
    write->writeValue("late", [&](const QString &error) { failed = error; });
    queue.waitUntilIdle();
    EXPECT_FALSE(failed.isEmpty());
}

TEST_F(BLEDeviceTest, NotificationsTakeValueUpdatesAndReadsWhileNotifyingAreDropped)
{
    auto peripheral = BLESimulatedPeripheral::makerDevice("P5", "", kPnPID);
    peripheral.answer = [](const QByteArray &written) { return "re:" + written; };
    ASSERT_TRUE(link(peripheral));
    const auto read = device->deviceReadCharacteristic();
    QList<QByteArray> notified;
    std::mutex lock;
    read->setNotifyValue(true, [&](const QByteArray &value, const QString &) {
        std::lock_guard g(lock);
        notified << value;
    });
    queue.waitUntilIdle();
    bool readCalled = false;
    read->readValueWithBlock([&](const QByteArray &, const QString &) { readCalled = true; });
    device->deviceWriteCharacteristic()->writeValue("a", {});
    queue.waitUntilIdle();
    EXPECT_EQ(notified, QList<QByteArray> {"re:a"});
    EXPECT_FALSE(readCalled);

    // Switched off: a late update reaches no handler.
    read->setNotifyValue(false, {});
    central.notify("P5", BLESimulatedPeripheral::kVendorService, BLESimulatedPeripheral::kVendorRead, "late");
    queue.waitUntilIdle();
    EXPECT_EQ(notified.size(), 1);
}

} // namespace
