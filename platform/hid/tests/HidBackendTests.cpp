#include "platform/hid/HidapiBackend.h"
#include "platform/hid/SimulatedHidBackend.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace qv::hid;
using namespace std::chrono_literals;

namespace {

class EchoModel final : public SimulatedHidModel
{
public:
    bool setReport(int, quint8, const QByteArray &report) override
    {
        last = report;
        return true;
    }
    std::optional<QByteArray> getReport(int, quint8) override
    {
        if (last.isEmpty())
            return std::nullopt;
        return last;
    }
    QByteArray last;
};

HidDeviceInfo entry(quint16 vendor, quint16 product, int interfaceNumber = 0)
{
    HidDeviceInfo info;
    info.vendorID = vendor;
    info.productID = product;
    info.interfaceNumber = interfaceNumber;
    info.transport = QLatin1String(kTransportUSB);
    return info;
}

} // namespace

TEST(SimulatedHidBackend, WatchersSeePresentEntriesArrivalsAndRemovalsOfTheirVendorOnly)
{
    SimulatedHidBackend backend;
    const quint64 early = backend.attach(entry(0x1111, 1), nullptr);
    (void)backend.attach(entry(0x2222, 2), nullptr);

    std::vector<std::vector<HidDeviceInfo>> runs;
    std::vector<quint64> removed;
    const WatcherId id = backend.addWatcher(
        0x1111, [&](const std::vector<HidDeviceInfo> &e) { runs.push_back(e); },
        [&](quint64 entryID) { removed.push_back(entryID); });
    ASSERT_NE(id, 0u);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].front().id, early);

    const std::vector<quint64> ids = backend.attach({entry(0x1111, 3, 1), entry(0x1111, 3, 0)}, {});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].size(), 2u);
    (void)backend.attach(entry(0x2222, 4), nullptr);
    EXPECT_EQ(runs.size(), 2u);

    backend.remove(ids[0]);
    EXPECT_EQ(removed, std::vector<quint64> {ids[0]});
    backend.removeWatcher(id);
    backend.remove(ids[1]);
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_EQ(backend.enumerate(0x1111).size(), 1u); // the first entry stays
}

TEST(SimulatedHidBackend, ReportsReachTheModelUntilTheEntryIsRemoved)
{
    SimulatedHidBackend backend;
    auto model = std::make_shared<EchoModel>();
    const quint64 id = backend.attach(entry(0x1111, 1), model);
    std::unique_ptr<HidDevice> device = backend.open(id);
    ASSERT_TRUE(device);
    const quint8 bytes[] = {1, 2, 3, 4};
    EXPECT_TRUE(device->setReport(feature, 0, bytes, 5000ms));
    // An unnumbered report reads with its 0 in front, a numbered one as the
    // device sends it; the capacity counts the id byte.
    EXPECT_EQ(device->getReport(feature, 0, 3, 5000ms), QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(device->getReport(feature, 0, 8, 5000ms), QByteArray("\x00\x01\x02\x03\x04", 5));
    EXPECT_EQ(device->getReport(feature, 1, 2, 5000ms), QByteArray("\x01\x02", 2));
    EXPECT_FALSE(device->setReport(input, 0, bytes, 5000ms));
    backend.remove(id);
    EXPECT_FALSE(device->setReport(feature, 0, bytes, 5000ms));
    EXPECT_FALSE(device->getReport(feature, 0, 8, 5000ms));
    EXPECT_FALSE(backend.open(id));
}

TEST(HidapiBackend, WithNoDevicesEnumeratesAndWatchesNothing)
{
    HidapiBackend backend;
    EXPECT_TRUE(backend.enumerate(0x7FFE).empty());
    std::atomic<int> arrivals {0};
    const WatcherId id = backend.addWatcher(
        0x7FFE, [&](const std::vector<HidDeviceInfo> &) { ++arrivals; }, [](quint64) {});
    EXPECT_NE(id, 0u);
    EXPECT_EQ(arrivals.load(), 0);
    backend.removeWatcher(id);
    EXPECT_FALSE(backend.open(12345));
}
