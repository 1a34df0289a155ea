// The records written for the HID driver, read back by the driver's own
// request checks, record layouts and user client.

#include "engine/macros/QvDriverRecords.h"

#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvHidRecords.h"
#include "Drivers/QuorvikHid/QvUserClient.h"
#include "Drivers/QuorvikHid/QvUserClientRequest.h"
#include "platform/kernel/IOService.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace records = QvDriverRecords;
using qv::kernel::kIOReturnSuccess;

// The memory of this process, as a driver host in the same process reads it.
class SameProcessTask final : public qv::QvClientTask
{
public:
    std::optional<std::vector<std::uint8_t>> MapMemory(std::uint64_t address, std::uint64_t size) override
    {
        if (address == 0)
            return std::nullopt;
        const auto *bytes = reinterpret_cast<const std::uint8_t *>(std::uintptr_t(address));
        return std::vector<std::uint8_t>(bytes, bytes + size);
    }
};

records::Mapping sampleMapping(qint32 type, qint32 usage)
{
    records::Mapping m;
    m.type = type;
    m.sourceUsagePage = 7;
    m.sourceUsage = usage;
    m.sourceMacCode = 0x0B;
    m.value = 7;
    m.argument = -2;
    m.playMode = 255;
    m.targetMacCode = 0x31;
    m.modifiers = 0x0A;
    return m;
}

TEST(QvDriverRecords, EveryRequestPassesTheDriversChecks)
{
    const std::vector<quint8> blob(40, 0);
    struct Case
    {
        const char *name;
        std::vector<quint8> request;
        std::size_t length;
    };
    const Case cases[] = {
        {"clear macros", records::QvCmdBase(records::kQvCmdResetMacros), 8},
        {"game mode", records::QvCmdSetGameMode(true), 9},
        {"block report", records::QvCmdBlockReport(true), 9},
        {"raw keys", records::QvCmdAcceptRawKey(false), 9},
        {"game lighting", records::QvCmdSetWOWLighting(true), 9},
        {"on-the-fly sensitivity", records::QvCmdOTFSPressed(true), 9},
        {"calibration", records::QvCmdCalibrationEvent(true), 9},
        {"hid keys", records::QvCmdAcceptHidKey(true), 9},
        {"os version", records::QvCmdOSVersion(10, 15), 16},
        {"sensitivity", records::QvCmdDPI(16000, 800, 900, true), 21},
        {"macro by address", records::QvCmdMacro(blob), 24},
        {"table by address", records::QvCmdVMappings(blob), 24},
        {"table inline", records::mappingTable(records::kKeyTable, {}), 61},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.request.size(), c.length);
        EXPECT_EQ(qv::QvCheckRequest(c.request), kIOReturnSuccess);
    }
    // The driver refuses the keyboard layout whatever its bytes.
    EXPECT_NE(qv::QvCheckRequest(records::QvCmdKeyboardLayout(1)), kIOReturnSuccess);
}

TEST(QvDriverRecords, FieldsSitWhereTheDriverReadsThem)
{
    const std::vector<quint8> dpi = records::QvCmdDPI(16000, 800, 900, true);
    EXPECT_EQ(qv::QvReadInt32(dpi, 8), 16000);
    EXPECT_EQ(qv::QvReadInt32(dpi, 12), 800);
    EXPECT_EQ(qv::QvReadInt32(dpi, 16), 900);
    EXPECT_EQ(dpi[20], 1);
    const std::vector<quint8> os = records::QvCmdOSVersion(10, 15);
    EXPECT_EQ(qv::QvReadInt32(os, 8), 10);
    EXPECT_EQ(qv::QvReadInt32(os, 12), 15);
    const std::vector<quint8> blob(52, 0);
    const std::vector<quint8> reference = records::QvCmdMacro(blob);
    EXPECT_EQ(qv::QvReadUInt64(reference, 8), quint64(std::uintptr_t(blob.data())));
    EXPECT_EQ(qv::QvReadUInt64(reference, 16), 52u);
}

TEST(QvDriverRecords, TablesReadBackAsTheDriversRecords)
{
    records::Mapping launch = sampleMapping(7, 30);
    launch.setValue64(0x0000000500000003ull);
    const records::Mapping rows[] = {sampleMapping(5, 4), launch};
    const std::vector<quint8> table = records::mappingTable(records::kKeyTable, rows);

    // One record's room more than the records need, all zero.
    ASSERT_EQ(table.size(), 2 * 45 + 61u);
    EXPECT_EQ(qv::QvCheckMappingTable(table), kIOReturnSuccess);
    EXPECT_EQ(qv::QvCheckRequest(table), kIOReturnSuccess);
    qv::QvCmdMappings header;
    ASSERT_TRUE(qv::ReadRecord(std::span<const std::uint8_t>(table), &header));
    EXPECT_EQ(header.cmd, 102);
    EXPECT_EQ(header.len, qint32(table.size()));
    EXPECT_EQ(header.table, 1);
    EXPECT_EQ(header.count, 2u);
    for (std::size_t i = 16 + 2 * 45; i < table.size(); ++i)
        EXPECT_EQ(table[i], 0) << i;

    qv::Mapping first;
    ASSERT_TRUE(qv::ReadRecord(std::span<const std::uint8_t>(table).subspan(16), &first));
    EXPECT_EQ(first.kind, 5);
    EXPECT_EQ(first.sourceUsagePage, 7);
    EXPECT_EQ(first.sourceUsage, 4);
    EXPECT_EQ(first.reserved1, 0);
    EXPECT_EQ(first.sourceMacKeyCode, 0x0B);
    EXPECT_EQ(first.reserved2, 0);
    EXPECT_EQ(first.value, 7);
    EXPECT_EQ(first.argument, -2);
    EXPECT_EQ(first.playMode, 255);
    EXPECT_EQ(first.targetMacKeyCode, 0x31);
    EXPECT_EQ(first.modifiers, 0x0A);
    EXPECT_EQ(first.reserved3, 0);
    // A launch index runs over the value and the argument.
    EXPECT_EQ(qv::QvReadUInt64(table, 16 + 45 + 24), 0x0000000500000003ull);
}

TEST(QvDriverRecords, MacroBlobsKeepTheirItemsWithinTheirRoom)
{
    records::MacroDataItem leading;
    leading.usagePage = 7;
    leading.macCode = 256;
    leading.delay = 50;
    records::MacroDataItem press {records::MacroDataItem::kButtonKind, 9, 2, 1, 1, 30};
    const records::MacroDataItem items[] = {leading, press};
    const std::vector<quint8> blob = records::macroData(6, items, 3);
    ASSERT_EQ(blob.size(), 3 * 28 + 12u);
    EXPECT_EQ(qv::QvCheckMacroData(blob), std::optional<std::size_t>(12 + 2 * 28));
    const std::uint32_t expected[] = {0, 6, 2, 2, 7, 0, 0, 256, 0, 50, 1, 9, 2, 1, 1, 0, 30};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(qv::QvReadUInt32(blob, 4 * i), expected[i]) << "field " << i;
    // The room is never smaller than the items.
    EXPECT_EQ(qv::QvCheckMacroData(records::macroData(0, items, 0)), std::optional<std::size_t>(12 + 2 * 28));
}

TEST(QvDriverRecords, AUserClientInThisProcessTakesTablesAndMacrosByAddress)
{
    auto anchor = qv::kernel::OSMake<qv::kernel::IOService>();
    anchor->init();
    auto nub = qv::kernel::OSMake<qv::QvHidDevice>();
    ASSERT_TRUE(nub->init());
    ASSERT_TRUE(nub->attach(anchor.get()));
    ASSERT_TRUE(nub->start(anchor.get()));
    {
        qv::QvUserClient client(nub.get(), std::make_shared<SameProcessTask>());
        std::size_t output = 99;
        const records::Mapping rows[] = {sampleMapping(14, 58)};
        const std::vector<quint8> table = records::mappingTable(records::kMultimediaTable, rows);
        EXPECT_EQ(client.DoRequest(records::QvCmdVMappings(table), &output), kIOReturnSuccess);
        EXPECT_EQ(output, 0u);
        EXPECT_EQ(client.DoRequest(table, &output), kIOReturnSuccess);
        const std::vector<quint8> macro = records::macroData(0, {}, 1);
        EXPECT_EQ(client.DoRequest(records::QvCmdMacro(macro), &output), kIOReturnSuccess);
        EXPECT_EQ(client.DoRequest(records::QvCmdOSVersion(10, 15), &output), kIOReturnSuccess);
        EXPECT_EQ(nub->OSVersion(), 0x0A0F);
        (void)client.clientClose();
    }
    nub->stop(anchor.get());
    nub->detach(anchor.get());
}

} // namespace
