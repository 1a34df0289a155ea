#include "platform/ble/BLESimulatedCentral.h"

#include "platform/foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <mutex>

namespace {

class Recorder final : public qv::BLECentralDelegate
{
public:
    void centralManagerDidUpdateState(qv::BLECentralState state) override
    {
        add(QStringLiteral("state %1").arg(int(state)));
    }
    void didDiscoverPeripheral(const QString &identity) override { add("discover " + identity); }
    void didConnectPeripheral(const QString &identity) override { add("connect " + identity); }
    void didFailToConnectPeripheral(const QString &identity, const QString &) override { add("fail " + identity); }
    void didDisconnectPeripheral(const QString &identity, const QString &error) override
    {
        add("disconnect " + identity + (error.isEmpty() ? QString() : QStringLiteral(" error")));
    }
    QStringList events()
    {
        std::lock_guard guard(lock);
        return list;
    }

private:
    void add(const QString &event)
    {
        std::lock_guard guard(lock);
        list.append(event);
    }
    std::mutex lock;
    QStringList list;
};

struct SimulatedCentralTest : ::testing::Test
{
    qv::SerialQueue queue {QStringLiteral("test.ble")};
    Recorder recorder;
    qv::BLESimulatedCentral central;

    void SetUp() override { central.setDelegate(&recorder, &queue); }
    void TearDown() override
    {
        central.setDelegate(nullptr, nullptr);
        queue.waitUntilIdle();
    }
    QStringList events()
    {
        queue.waitUntilIdle();
        return recorder.events();
    }
};

TEST_F(SimulatedCentralTest, ScanFindsAdvertisersOfTheServiceOnly)
{
    central.addPeripheral(qv::BLESimulatedPeripheral::makerDevice("A", "Mouse", QByteArray(7, 0)));
    qv::BLESimulatedPeripheral other;
    other.identity = "B";
    other.services = {{"1812", {}}};
    central.addPeripheral(other);
    central.scanForPeripheralsWithService(qv::BLESimulatedPeripheral::kVendorService);
    EXPECT_EQ(events(), (QStringList {"state 5", "discover A"}));
}

TEST_F(SimulatedCentralTest, PowerOffDropsLinksWithAnErrorAndHoldsConnects)
{
    central.addPeripheral(qv::BLESimulatedPeripheral::makerDevice("A", "", QByteArray(7, 0)));
    central.addPeripheral(qv::BLESimulatedPeripheral::makerDevice("B", "", QByteArray(7, 0)));
    central.connectPeripheral("A");
    central.holdConnects(true);
    central.connectPeripheral("B");
    central.setPoweredOn(false);
    EXPECT_EQ(events(), (QStringList {"state 5", "connect A", "state 4", "disconnect A error"}));
    EXPECT_EQ(central.peripheralState("B"), qv::BLEPeripheralState::Connecting);
}

TEST_F(SimulatedCentralTest, WriteOnTheVendorCharacteristicAnswersByNotification)
{
    auto p = qv::BLESimulatedPeripheral::makerDevice("A", "", QByteArray(7, 0));
    p.answer = [](const QByteArray &written) { return written + "!"; };
    central.addPeripheral(p);
    central.connectPeripheral("A");
    central.setNotifyValue("A", qv::BLESimulatedPeripheral::kVendorService, qv::BLESimulatedPeripheral::kVendorRead,
                           true);
    central.writeValueWithResponse("A", qv::BLESimulatedPeripheral::kVendorService,
                                   qv::BLESimulatedPeripheral::kVendorWrite, "hi");
    EXPECT_EQ(central.writes("A"), QList<QByteArray> {"hi"});
    EXPECT_EQ(central.value("A", qv::BLESimulatedPeripheral::kVendorService, qv::BLESimulatedPeripheral::kVendorRead),
              QByteArray("hi!"));
}

} // namespace
