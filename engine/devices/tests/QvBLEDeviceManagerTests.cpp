// The Bluetooth LE central's manager and discovery over the simulated
// central, up to the device object's platform switch.

#include "engine/devices/QvBLEDeviceDiscovery.h"
#include "engine/devices/QvBLEDeviceManager.h"
#include "engine/devices/QvDevice.h"
#include "testing/device-fakes/QvRecordingDeviceDelegate.h"

#include "platform/ble/BLESimulatedCentral.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <mutex>

namespace {

using namespace std::chrono_literals;
using qv::BLESimulatedPeripheral;

const QByteArray kPnPID = QByteArray::fromHex("02abcd8e000100"); // product 142, version 1

QByteArray pnpID(quint16 product)
{
    QByteArray bytes = QByteArray::fromHex("02abcd00000100");
    bytes[3] = char(product & 0xff);
    bytes[4] = char(product >> 8);
    return bytes;
}

// Records the manager's and the discovery's notifications.
class NotificationLog
{
public:
    NotificationLog()
    {
        for (const char *name :
             {QvBLEDeviceManager::kCentralManagerStateNotification, QvBLEDeviceManager::kDiscoveredNotification,
              QvBLEDeviceManager::kAttachedNotification, QvBLEDeviceManager::kRemovedNotification,
              QvBLEDeviceDiscovery::kAttachedNotification, QvBLEDeviceDiscovery::kRemovedNotification})
            qv::NotificationCenter::defaultCenter().addObserver(
                QLatin1String(name),
                [this](const qv::Notification &n) {
                    std::lock_guard guard(_lock);
                    _names << n.name;
                    _infos << n.userInfo;
                },
                {}, this);
    }
    ~NotificationLog() { qv::NotificationCenter::defaultCenter().removeObservers(this); }
    QStringList names() const
    {
        std::lock_guard guard(_lock);
        return _names;
    }
    QVariantMap last(const char *name) const
    {
        std::lock_guard guard(_lock);
        for (qsizetype i = _names.size() - 1; i >= 0; --i)
            if (_names[i] == QLatin1String(name))
                return _infos[i];
        return {};
    }
    int count(const char *name) const { return int(names().count(QLatin1String(name))); }

private:
    mutable std::mutex _lock;
    QStringList _names;
    QList<QVariantMap> _infos;
};

struct ConnectResult
{
    int calls = 0;
    bool success = false;
    QVariantMap info;
};

struct BLEManagerTest : ::testing::Test
{
    qv::ManualClock clock;
    qv::ScopedClock scopedClock {clock};
    NotificationLog log;
    qv::BLESimulatedCentral *central = nullptr;
    std::unique_ptr<QvBLEDeviceManager> manager;
    std::unique_ptr<QvBLEDeviceDiscovery> discovery;

    void SetUp() override
    {
        auto simulated = std::make_unique<qv::BLESimulatedCentral>();
        central = simulated.get();
        manager = std::make_unique<QvBLEDeviceManager>(std::move(simulated));
        discovery = std::make_unique<QvBLEDeviceDiscovery>(*manager);
        settle();
    }
    void TearDown() override
    {
        discovery.reset();
        manager.reset();
    }

    // Runs the manager queue and the main queue until both are quiet.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            manager->queue().waitUntilIdle();
            QCoreApplication::processEvents();
        }
    }

    QvBLEDeviceManager::Completion recordInto(ConnectResult &result)
    {
        return [&result](bool success, const QVariantMap &info) {
            ++result.calls;
            result.success = success;
            result.info = info;
        };
    }
};

TEST_F(BLEManagerTest, ConnectLinksAPairedPeripheralAndAnnouncesIt)
{
    central->addPeripheral(BLESimulatedPeripheral::makerDevice("ID-1", "Mouse", kPnPID));
    ConnectResult result;
    manager->connectToPeripheralWithUUIDString("ID-1", 5, recordInto(result));
    settle();
    ASSERT_EQ(result.calls, 1);
    EXPECT_TRUE(result.success);
    const QVariantMap expected {{"Name", "Mouse"},       {"Identity", "ID-1"},  {"State", 2},
                                {"Manufacturer", "Quorvik"}, {"HWVersion", "1"}, {"FWVersion", "00.00.00"},
                                {"PID", "142"}};
    EXPECT_EQ(result.info, expected);
    EXPECT_EQ(log.last(QvBLEDeviceManager::kAttachedNotification), expected);
    EXPECT_EQ(log.last(QvBLEDeviceDiscovery::kAttachedNotification), expected);
    EXPECT_TRUE(manager->deviceWithUUID("ID-1"));

    // The time-out after the link changes nothing.
    clock.advance(10s);
    settle();
    EXPECT_EQ(result.calls, 1);
    EXPECT_EQ(central->cancelRequests("ID-1"), 0);
}

TEST_F(BLEManagerTest, UnpairedAndUnknownPeripheralsAreNotConnected)
{
    central->addPeripheral(BLESimulatedPeripheral::makerDevice("STRANGER", "Mouse", kPnPID, /*paired*/ false));
    for (const char *identity : {"STRANGER", "NOBODY"}) {
        ConnectResult result;
        manager->connectToPeripheralWithUUIDString(identity, 5, recordInto(result));
        settle();
        EXPECT_EQ(result.calls, 1) << identity;
        EXPECT_FALSE(result.success) << identity;
        EXPECT_TRUE(result.info.isEmpty()) << identity;
    }
    EXPECT_EQ(central->connectRequests("STRANGER"), 0);
    EXPECT_EQ(log.count(QvBLEDeviceManager::kAttachedNotification), 0);
}

TEST_F(BLEManagerTest, PowerOffDuringAConnectEndsInTheTimeOut)
{
    central->addPeripheral(BLESimulatedPeripheral::makerDevice("ID-2", "", kPnPID));
    central->holdConnects(true);
    ConnectResult result;
    manager->connectToPeripheralWithUUIDString("ID-2", 5, recordInto(result));
    central->setPoweredOn(false);
    settle();
    EXPECT_EQ(manager->state(), 4);
    EXPECT_EQ(log.last(QvBLEDeviceManager::kCentralManagerStateNotification),
              (QVariantMap {{"BLECMState", 0}}));
    clock.advance(4s);
    settle();
    EXPECT_EQ(result.calls, 0);
    clock.advance(1s);
    settle();
    ASSERT_EQ(result.calls, 1);
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.info.isEmpty());
    EXPECT_EQ(central->cancelRequests("ID-2"), 1); // it was still connecting
}

TEST_F(BLEManagerTest, TwoConnectsKeepTwoCompletionsOldestFirst)
{
    central->addPeripheral(BLESimulatedPeripheral::makerDevice("ID-3", "", kPnPID));
    central->holdConnects(true);
    ConnectResult first, second;
    manager->connectToPeripheralWithUUIDString("ID-3", 5, recordInto(first));
    manager->connectToPeripheralWithUUIDString("ID-3", 0, recordInto(second));
    clock.advance(5s);
    settle();
    EXPECT_EQ(first.calls, 1);
    EXPECT_FALSE(first.success);
    EXPECT_EQ(second.calls, 0);
    central->holdConnects(false);
    manager->connectToPeripheralWithUUIDString("ID-3", 0, {});
    settle();
    EXPECT_EQ(second.calls, 1);
    EXPECT_TRUE(second.success);
}

TEST_F(BLEManagerTest, ScansAnnounceOrCollect)
{
    central->addPeripheral(BLESimulatedPeripheral::makerDevice("ADV", "Mouse", kPnPID));
    auto held = BLESimulatedPeripheral::makerDevice("HELD", "", kPnPID);
    held.advertising = false;
    held.heldConnectedBySystem = true;
    central->addPeripheral(held);

    QVariantList collected;
    int calls = 0;
    manager->startScanningServiceUUIDString(QLatin1String(QvBLEDevice::kVendorService), 2,
                                            [&](bool success, const QVariantList &list) {
                                                EXPECT_TRUE(success);
                                                collected = list;
                                                ++calls;
                                            });
    settle();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.count(QvBLEDeviceManager::kDiscoveredNotification), 0);
    clock.advance(2s);
    settle();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(collected, (QVariantList {QVariantMap {{"Identity", "ADV"}, {"Name", "Mouse"}},
                                        QVariantMap {{"Identity", "HELD"}}}));

    manager->stopScanning();
    manager->startScanningServiceUUIDString(QLatin1String(QvBLEDevice::kVendorService), 0, {});
    settle();
    EXPECT_EQ(log.last(QvBLEDeviceManager::kDiscoveredNotification),
              (QVariantMap {{"Identity", "ADV"}, {"Name", "Mouse"}}));
}

// The device object over the whole chain: the kernel link reports a
// Bluetooth LE device, the discovery scans and connects, the device switches
// to 0x3000 and back.
struct BLEDeviceObjectTest : BLEManagerTest
{
    QvRecordingDeviceDelegate delegate;
    std::shared_ptr<QvDevice> device;
    quint16 pid = 0;

    void make(quint16 productID)
    {
        pid = productID;
        QvDeviceServices services;
        services.startBLEScan = [this] { discovery->startScan(); };
        services.disconnectBLEPeripheral = [this](const QString &identity) {
            manager->disonnectPeripheralWithUUIDString(identity);
        };
        device = QvDevice::initWithPID(pid, "Mouse", "Mouse", QVariantMap {{"Platform Used", 0x2500}}, &delegate,
                                       services);
        ASSERT_TRUE(device);
    }
    void TearDown() override
    {
        device.reset();
        BLEManagerTest::TearDown();
    }

    int platform() const { return device->commandDirections().value("Platform Used").toInt(); }

    void attachOverBLE(const QString &identity)
    {
        device->deviceFoundWithPIDServiceIsBTLEDeviceAndConnection(pid, 0, true, 0);
        settle();
        clock.advance(2s); // the collecting scan
        settle();
        ASSERT_EQ(platform(), 0x3000);
        EXPECT_EQ(device->BLEDeviceUUIDString(), identity);
        EXPECT_TRUE(device->isBLEDevice());
        EXPECT_EQ(device->protocolVersion(), 0x2500);
    }
};

TEST_F(BLEDeviceObjectTest, LinkSwitchesToPlatform3000AndRemovalSwitchesBack)
{
    make(142);
    central->addPeripheral(BLESimulatedPeripheral::makerDevice("MOUSE-142", "Mouse", kPnPID));
    attachOverBLE("MOUSE-142");
    EXPECT_TRUE(delegate.events().contains("deviceAttached(142)"));
    EXPECT_EQ(discovery->connectedPeripherals().keys(), QStringList {"142"});

    // The link is what platform 0x3000 writes through.
    const auto linked = manager->deviceWithUUID(device->BLEDeviceUUIDString());
    ASSERT_TRUE(linked && linked->deviceWriteCharacteristic());
    linked->deviceWriteCharacteristic()->writeValue(QByteArray::fromHex("0102"), {});
    settle();
    EXPECT_EQ(central->writes("MOUSE-142"), QList<QByteArray> {QByteArray::fromHex("0102")});

    // The kernel link goes: the peripheral is forgotten and the platform restored.
    device->deviceRemovedWithPID(pid);
    settle();
    EXPECT_EQ(log.count(QvBLEDeviceDiscovery::kRemovedNotification), 1);
    EXPECT_FALSE(manager->deviceWithUUID("MOUSE-142"));
    EXPECT_TRUE(discovery->connectedPeripherals().isEmpty());
}

TEST_F(BLEDeviceObjectTest, BLERemovalRestoresThePlatform)
{
    make(142);
    central->addPeripheral(BLESimulatedPeripheral::makerDevice("MOUSE-142", "Mouse", kPnPID));
    attachOverBLE("MOUSE-142");
    manager->disonnectPeripheralWithUUIDString("MOUSE-142");
    settle();
    EXPECT_EQ(platform(), 0x2500);
    EXPECT_FALSE(device->commandDirections().contains("Device Original Platform"));
    EXPECT_FALSE(device->isBLEDevice());
    EXPECT_TRUE(delegate.events().contains("deviceDetached(142)"));
    // Forgetting an identity that is not linked announces nothing.
    manager->disonnectPeripheralWithUUIDString("MOUSE-142");
    settle();
    EXPECT_EQ(log.count(QvBLEDeviceManager::kRemovedNotification), 1);
}

struct DropCase
{
    const char *name;
    QString error;
    bool reconnectFails;
    bool removed; // the device object leaves 0x3000
};

TEST_F(BLEDeviceObjectTest, LostLinksAreAnnouncedUnlessTheReconnectSucceeds)
{
    const DropCase cases[] = {
        {"error disconnect", QStringLiteral("Connection timed out"), false, true},
        {"clean disconnect, reconnect fails", QString(), true, true},
        {"clean disconnect, reconnect succeeds", QString(), false, false},
    };
    for (const DropCase &c : cases) {
        SCOPED_TRACE(c.name);
        const quint16 product = quint16(0x6100 + (&c - cases));
        const QString identity = QStringLiteral("DROP-%1").arg(product);
        make(product);
        central->addPeripheral(BLESimulatedPeripheral::makerDevice(identity, "", pnpID(product)));
        attachOverBLE(identity);
        const int attached = log.count(QvBLEDeviceDiscovery::kAttachedNotification);
        central->setConnectFails(identity, c.reconnectFails);
        central->dropLink(identity, c.error);
        settle();
        EXPECT_EQ(platform(), c.removed ? 0x2500 : 0x3000);
        EXPECT_EQ(device->isBLEDevice(), !c.removed);
        EXPECT_EQ(bool(manager->deviceWithUUID(identity)), !c.removed);
        // A reconnect is not announced to the device objects again.
        EXPECT_EQ(log.count(QvBLEDeviceDiscovery::kAttachedNotification), attached);
        EXPECT_EQ(discovery->connectedPeripherals().contains(QString::number(product)), !c.removed);
        device.reset();
    }
}

TEST_F(BLEDeviceObjectTest, EngineRequestedDisconnectDoesNotReconnect)
{
    make(142);
    central->addPeripheral(BLESimulatedPeripheral::makerDevice("MOUSE-142", "", kPnPID));
    attachOverBLE("MOUSE-142");
    manager->cancelConnectionToPeripheralWithUUIDString("MOUSE-142");
    settle();
    EXPECT_EQ(central->connectRequests("MOUSE-142"), 1);
    EXPECT_FALSE(manager->deviceWithUUID("MOUSE-142"));
}

TEST_F(BLEDeviceObjectTest, UnpairedPeripheralIsNeverLinked)
{
    make(142);
    central->addPeripheral(BLESimulatedPeripheral::makerDevice("STRANGER", "", kPnPID, /*paired*/ false));
    device->deviceFoundWithPIDServiceIsBTLEDeviceAndConnection(pid, 0, true, 0);
    settle();
    clock.advance(2s);
    settle();
    clock.advance(5s);
    settle();
    EXPECT_EQ(central->connectRequests("STRANGER"), 0);
    EXPECT_EQ(platform(), 0x2500);
    EXPECT_FALSE(device->isBLEDevice());
}

} // namespace
