// A device object with the real key-assignment runtime: its settings become
// the driver requests on its kernel link.

#include "engine/devices/QvDevice.h"
#include "engine/macros/QvDriverRecords.h"
#include "engine/macros/QvOTFProcessor.h"
#include "engine/macros/QvOTFProcessorServices.h"
#include "testing/device-fakes/QvFakeDeviceLinks.h"
#include "testing/device-fakes/QvRecordingDeviceDelegate.h"
#include "testing/device-fakes/QvStubDeviceManager.h"

#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

namespace {

namespace records = QvDriverRecords;

std::vector<quint8> bytesOf(const QByteArray &request)
{
    return {request.begin(), request.end()};
}

qint32 codeOf(const QByteArray &request)
{
    return qint32(records::readU32(bytesOf(request), 0));
}

TEST(QvOTFDeviceAdapter, ADeviceObjectsSettingsReachItsKernelLink)
{
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    QvFakeDeviceLinks links;
    links.withProcessor = false;
    QvDeviceServices services = links.services();
    installOTFProcessor(services);
    QvRecordingDeviceDelegate delegate;
    QvStubDeviceManager manager;
    manager.keyboardLayout = 0x81;

    const quint16 pid = 0x7E01;
    std::shared_ptr<QvDevice> device =
        QvDevice::initWithPID(pid, QStringLiteral("Tarsel"), QStringLiteral("Keyboard"), QVariantMap {}, &delegate,
                              services);
    ASSERT_TRUE(device);
    device->setParent(&manager);
    ASSERT_TRUE(dynamic_cast<QvOTFProcessor *>(device->otfProcessor()));
    device->deviceFoundWithPIDServiceIsBluetoothAndConnection(pid, 11, false, 22);
    const std::shared_ptr<QvFakeDriverLink> link = links.lastDriverLink();
    ASSERT_TRUE(link);
    ASSERT_FALSE(link->requests().isEmpty());
    EXPECT_EQ(bytesOf(link->requests().last()), records::byteRequest(records::kQvCmdAcceptHidKey, 1));

    const QVariantList multimedia {QVariantMap {{"58", 5}}, QVariantMap {{"58", 6}}};
    device->newSettings(QVariantMap {
        {"Profiles", QVariantList {QVariantMap {{"ProfileID", "A"},
                                                {"Keys", QVariantMap {{"04", QVariantMap {{"command", 16}, {"param1", 5}}}}},
                                                {"MultimediaMap", multimedia}}}},
        {"DeviceSettings", QVariantMap {{"ActiveProfile", "A"}}},
    });
    QList<QByteArray> tables;
    for (const QByteArray &request : link->requests()) {
        if (codeOf(request) == records::kQvCmdMappings)
            tables.append(request);
    }
    ASSERT_FALSE(tables.isEmpty());
    records::Mapping key;
    key.type = 5;
    key.sourceUsagePage = 7;
    key.sourceUsage = 4;
    key.value = 7;
    key.argument = 5;
    key.targetMacCode = 11;
    records::Mapping function;
    function.type = 14;
    function.sourceUsagePage = 7;
    function.sourceUsage = 58;
    function.sourceMacCode = 122;
    function.value = 5; // layout 0x81 takes the first map
    EXPECT_EQ(bytesOf(tables[tables.size() - 2]), records::mappingTable(records::kKeyTable, std::span(&key, 1)));
    EXPECT_EQ(bytesOf(tables.last()), records::mappingTable(records::kMultimediaTable, std::span(&function, 1)));

    EXPECT_EQ(device->setGameModeToDriver(true), 0);
    EXPECT_EQ(bytesOf(link->requests().last()), records::byteRequest(records::kQvCmdSetGameMode, 1));
    device.reset();
}

} // namespace
