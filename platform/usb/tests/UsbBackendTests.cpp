#include "platform/usb/UsbBackend.h"

#include <QList>

#include <gtest/gtest.h>

using namespace qv::usb;
using namespace std::chrono_literals;

TEST(SimulatedUsbBackend, TransfersReachTheDeviceUntilItIsRemoved)
{
    SimulatedUsbBackend backend;
    EXPECT_FALSE(backend.findDevice(1, 2));
    ControlSetup seen;
    backend.addDevice(1, 2, [&](const ControlSetup &setup, std::span<quint8> data) -> std::optional<std::size_t> {
        seen = setup;
        data[0] = 0x5A;
        return 1;
    });
    std::unique_ptr<UsbDevice> device = backend.findDevice(1, 2);
    ASSERT_TRUE(device);
    quint8 buffer[4] = {};
    EXPECT_EQ(device->controlTransfer({0xA1, 0x01, 0x0301, 0}, buffer, 1000ms), std::optional<std::size_t>(1));
    EXPECT_EQ(seen.value, 0x0301);
    EXPECT_EQ(buffer[0], 0x5A);
    backend.removeDevice(1, 2);
    EXPECT_FALSE(device->controlTransfer({0xA1, 0x01, 0x0301, 0}, buffer, 1000ms));
}

TEST(LibusbBackend, FindsNoAbsentDevice)
{
    LibusbBackend backend;
    EXPECT_FALSE(backend.findDevice(0x7FFE, 0x7FFE));
}

TEST(SimulatedUsbBackend, WatchersHearOfTheirDevicesComingAndGoing)
{
    SimulatedUsbBackend backend;
    const auto answer = [](const ControlSetup &, std::span<quint8>) -> std::optional<std::size_t> { return 0; };
    backend.addDevice(1, 2, answer, 0x0102);
    QList<UsbDeviceInfo> arrived;
    QList<quint64> removed;
    const UsbWatcherId watcher = backend.addWatcher(
        1, 2, [&](const UsbDeviceInfo &device) { arrived.append(device); }, [&](quint64 id) { removed.append(id); });
    ASSERT_NE(watcher, 0u);
    // The device present comes first, with its release number.
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_EQ(arrived[0].releaseNumber, 0x0102);
    backend.addDevice(1, 3, answer); // another product
    backend.removeDevice(1, 2);
    EXPECT_EQ(removed, QList<quint64> {arrived[0].id});
    backend.removeWatcher(watcher);
    backend.addDevice(1, 2, answer);
    EXPECT_EQ(arrived.size(), 1);
}
