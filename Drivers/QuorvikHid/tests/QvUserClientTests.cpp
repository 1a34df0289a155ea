// The user client's request checks, its message framing and the keyboard
// key-code helpers.

#include "Drivers/QuorvikHid/QvKeyCodes.h"
#include "Drivers/QuorvikHid/QvUserClient.h"
#include "Drivers/QuorvikHid/QvUserClientRequest.h"
#include "Drivers/QuorvikHid/tests/QvHidTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv::test {
namespace {

using namespace kernel;

void PutI32(Bytes &bytes, std::size_t at, std::int64_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = std::uint8_t(std::uint64_t(value) >> (8 * i));
}

Bytes Request(std::int32_t cmd, std::size_t size, std::int64_t len)
{
    Bytes bytes(size, 0);
    if (size >= 4)
        PutI32(bytes, 0, cmd);
    if (size >= 8)
        PutI32(bytes, 4, len);
    return bytes;
}

Bytes Table(std::int32_t table, std::uint32_t count, std::size_t size)
{
    Bytes bytes = Request(kQvCmdMappings, size, std::int64_t(size));
    PutI32(bytes, 8, table);
    PutI32(bytes, 12, count);
    return bytes;
}

TEST(UserClientRequest, HeaderAndLengthChecks)
{
    struct Case
    {
        const char *name;
        Bytes input;
        IOReturn expected;
    };
    const Case cases[] = {
        {"byte request", Request(kQvCmdSetGameMode, 9, 9), kIOReturnSuccess},
        {"len 9 in 10 bytes", Request(kQvCmdSetGameMode, 10, 9), kIOReturnBadArgument},
        {"7-byte input", Request(kQvCmdSetGameMode, 7, 7), kIOReturnBadArgument},
        {"negative len", Request(kQvCmdSetGameMode, 9, -1), kIOReturnBadArgument},
        {"byte request without its byte", Request(kQvCmdSetGameMode, 8, 8), kIOReturnBadArgument},
        {"longer record is fine", Request(kQvCmdSetGameMode, 12, 12), kIOReturnSuccess},
        {"os version header only", Request(kQvCmdOSVersion, 8, 8), kIOReturnBadArgument},
        {"dpi", Request(kQvCmdDPI, 21, 21), kIOReturnSuccess},
        {"dpi short", Request(kQvCmdDPI, 20, 20), kIOReturnBadArgument},
        {"reset macros", Request(kQvCmdResetMacros, 8, 8), kIOReturnSuccess},
        {"keyboard layout refused", Request(kQvCmdKeyboardLayout, 9, 9), kIOReturnBadArgument},
        {"104 refused", Request(104, 73, 73), kIOReturnBadArgument},
        {"below 100", Request(99, 9, 9), kIOReturnBadArgument},
        {"above 131", Request(132, 9, 9), kIOReturnBadArgument},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QvCheckRequest(c.input), c.expected) << c.name;
}

Bytes WithFields(std::int32_t cmd, std::size_t size, std::initializer_list<std::pair<std::size_t, std::int64_t>> fields)
{
    Bytes bytes = Request(cmd, size, std::int64_t(size));
    for (const auto &[at, value] : fields)
        PutI32(bytes, at, value);
    return bytes;
}

Bytes Blob(std::int32_t cmd, std::uint64_t address, std::uint64_t size)
{
    Bytes bytes = Request(cmd, 24, 24);
    for (int i = 0; i < 8; ++i) {
        bytes[8 + i] = std::uint8_t(address >> (8 * i));
        bytes[16 + i] = std::uint8_t(size >> (8 * i));
    }
    return bytes;
}

TEST(UserClientRequest, FieldsOutOfTheirRangeAreRefused)
{
    struct Case
    {
        const char *name;
        Bytes input;
        IOReturn expected;
    };
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    const Case cases[] = {
        {"os version 10.11", WithFields(kQvCmdOSVersion, 16, {{8, 10}, {12, 11}}), kIOReturnSuccess},
        {"os version 255.255", WithFields(kQvCmdOSVersion, 16, {{8, 255}, {12, 255}}), kIOReturnSuccess},
        {"os major that overflows", WithFields(kQvCmdOSVersion, 16, {{8, 0x7FFFFFFF}, {12, 0}}), kIOReturnBadArgument},
        {"os major 256", WithFields(kQvCmdOSVersion, 16, {{8, 256}, {12, 0}}), kIOReturnBadArgument},
        {"os major negative", WithFields(kQvCmdOSVersion, 16, {{8, -1}, {12, 0}}), kIOReturnBadArgument},
        {"os minor 256", WithFields(kQvCmdOSVersion, 16, {{8, 10}, {12, 256}}), kIOReturnBadArgument},
        {"os minor most negative", WithFields(kQvCmdOSVersion, 16, {{8, 10}, {12, -0x7FFFFFFF - 1}}),
         kIOReturnBadArgument},
        {"dpi within range", WithFields(kQvCmdDPI, 21, {{8, 16000}, {12, 800}, {16, 800}}), kIOReturnSuccess},
        {"dpi off by zero sensitivities", WithFields(kQvCmdDPI, 21, {{8, 16000}}), kIOReturnSuccess},
        {"dpi maximum above the limit", WithFields(kQvCmdDPI, 21, {{8, kQvMaxDpi + 1}, {12, 800}, {16, 800}}),
         kIOReturnBadArgument},
        {"dpi maximum negative", WithFields(kQvCmdDPI, 21, {{8, -16000}, {12, -1}, {16, -1}}), kIOReturnBadArgument},
        {"macro blob", Blob(kQvCmdMacro, 0x7000, 40), kIOReturnSuccess},
        {"macro at address 0", Blob(kQvCmdMacro, 0, 40), kIOReturnBadArgument},
        {"macro below its header", Blob(kQvCmdMacro, 0x7000, 11), kIOReturnBadArgument},
        {"macro above the blob limit", Blob(kQvCmdMacro, 0x7000, kQvMaxBlobBytes + 1), kIOReturnBadArgument},
        {"macro of a huge size", Blob(kQvCmdMacro, 0x7000, most), kIOReturnBadArgument},
        {"macro that wraps the address space", Blob(kQvCmdMacro, most - 8, 40), kIOReturnBadArgument},
        {"table blob", Blob(kQvCmdVMappings, 0x7000, 16), kIOReturnSuccess},
        {"table below its header", Blob(kQvCmdVMappings, 0x7000, 15), kIOReturnBadArgument},
        {"table at address 0", Blob(kQvCmdVMappings, 0, 61), kIOReturnBadArgument},
        {"table that wraps the address space", Blob(kQvCmdVMappings, most, 16), kIOReturnBadArgument},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QvCheckRequest(c.input), c.expected) << c.name;
}

TEST(UserClientRequest, TableCountsMustFitTheirLength)
{
    EXPECT_EQ(QvCheckMappingTable(Table(1, 3, 151)), kIOReturnSuccess);
    EXPECT_EQ(QvCheckMappingTable(Table(1, 3, 150)), kIOReturnBadArgument);
    EXPECT_EQ(QvCheckMappingTable(Table(1, 3, 140)), kIOReturnBadArgument);
    EXPECT_EQ(QvCheckMappingTable(Table(1, 0, 16)), kIOReturnSuccess);
    // 16 + 45 x count wraps in 32 bits for this count; it must not pass.
    const std::uint32_t wrapping = std::uint32_t((std::uint64_t(1) << 32) / 45 + 1);
    EXPECT_LE(std::uint32_t(16 + 45u * wrapping), 150u);
    EXPECT_EQ(QvCheckMappingTable(Table(1, wrapping, 150)), kIOReturnBadArgument);
    EXPECT_EQ(QvCheckMappingTable(Table(1, 0xFFFFFFFFu, 150)), kIOReturnBadArgument);
    // A blob whose len claims more than its size.
    Bytes blob = Table(1, 0, 16);
    PutI32(blob, 4, 61);
    EXPECT_EQ(QvCheckMappingTable(blob), kIOReturnBadArgument);
}

TEST(UserClientRequest, MacroBlobCountsMustFitTheBlob)
{
    auto blob = [](std::int32_t count, std::size_t size) {
        Bytes bytes(size, 0);
        PutI32(bytes, 8, count);
        return QvCheckMacroData(bytes);
    };
    EXPECT_EQ(blob(1, 40), std::optional<std::size_t>(40));
    EXPECT_EQ(blob(2, 40), std::nullopt);
    EXPECT_EQ(blob(0, 12), std::optional<std::size_t>(12));
    EXPECT_EQ(blob(-1, 40), std::nullopt);
    // 12 + 28 x count wraps in 32 bits for this count.
    EXPECT_EQ(blob(std::int32_t(0x7FFFFFFF), 40), std::nullopt);
    EXPECT_EQ(blob(std::int32_t((std::uint64_t(1) << 32) / 28 + 1), 64), std::nullopt);
    Bytes tooShort(11, 0);
    EXPECT_EQ(QvCheckMacroData(tooShort), std::nullopt);
}

TEST(UserClientMessage, SizeFollowsTheOSVersion)
{
    EXPECT_EQ(QvUserMessageSize(73, 0), 113u);
    EXPECT_EQ(QvUserMessageSize(73, 0x0A0B), 113u);
    EXPECT_EQ(QvUserMessageSize(73, 0x0A0C), 116u);
    EXPECT_EQ(QvUserMessageSize(8, 0x0A0C), 48u);

    Bytes record(73, 0xAB);
    const Bytes message = QvBuildUserMessage(record, 0x0A0C);
    ASSERT_EQ(message.size(), 116u - 8u);
    EXPECT_EQ(message[0], 0x13);
    EXPECT_EQ(message[4], 116);
    EXPECT_TRUE(std::equal(record.begin(), record.end(), message.begin() + 24));
    ASSERT_GE(message.size() - 24 - record.size(), 8u);
    EXPECT_TRUE(std::all_of(message.begin() + 24 + 73, message.end(), [](std::uint8_t b) { return b == 0; }));
}

// Client memory: one blob at one address.
class BlobTask final : public QvClientTask
{
public:
    static constexpr std::uint64_t kAddress = 0x7000;
    Bytes blob;
    std::optional<std::vector<std::uint8_t>> MapMemory(std::uint64_t address, std::uint64_t size) override
    {
        if (address != kAddress || size > blob.size())
            return std::nullopt;
        return Bytes(blob.begin(), blob.begin() + std::ptrdiff_t(size));
    }
};

class UserClientOnNub : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartNub(anchor, nub));
    }
    void TearDown() override
    {
        nub->stop(anchor.get());
        nub->detach(anchor.get());
    }
    IOReturn Send(const Bytes &input)
    {
        std::size_t outputSize = 99;
        const IOReturn result = client->DoRequest(input, &outputSize);
        EXPECT_EQ(outputSize, 0u);
        return result;
    }
    OSPtr<IOService> anchor;
    OSPtr<QvHidDevice> nub;
    std::unique_ptr<QvUserClient> client;
};

TEST_F(UserClientOnNub, BlobsAreReadFromTheClientTaskAndChecked)
{
    auto task = std::make_shared<BlobTask>();
    client = std::make_unique<QvUserClient>(nub.get(), task);
    struct Case
    {
        const char *name;
        Bytes blob;
        Bytes request;
        IOReturn expected;
    };
    auto macro = [](std::int32_t count, std::size_t size) {
        Bytes bytes(size, 0);
        PutI32(bytes, 8, count);
        return bytes;
    };
    const Case cases[] = {
        {"macro of one event in 40 bytes", macro(1, 40), Blob(kQvCmdMacro, BlobTask::kAddress, 40),
         kIOReturnSuccess},
        {"macro of two events in 40 bytes", macro(2, 40), Blob(kQvCmdMacro, BlobTask::kAddress, 40),
         kIOReturnBadArgument},
        {"macro smaller than its header", macro(0, 12), Blob(kQvCmdMacro, BlobTask::kAddress, 11),
         kIOReturnBadArgument},
        {"unreadable macro", macro(1, 40), Blob(kQvCmdMacro, BlobTask::kAddress + 1, 40),
         kIOReturnBadArgument},
        {"table by address", Table(4, 1, 61), Blob(kQvCmdVMappings, BlobTask::kAddress, 61),
         kIOReturnSuccess},
        {"table whose len exceeds the size", Table(4, 1, 61), Blob(kQvCmdVMappings, BlobTask::kAddress, 60),
         kIOReturnBadArgument},
        {"table whose count exceeds its len", Table(4, 2, 61), Blob(kQvCmdVMappings, BlobTask::kAddress, 61),
         kIOReturnBadArgument},
    };
    for (const Case &c : cases) {
        task->blob = c.blob;
        EXPECT_EQ(Send(c.request), c.expected) << c.name;
    }
}

TEST_F(UserClientOnNub, FlagRequestsReachTheNubAndRefusalsChangeNothing)
{
    client = std::make_unique<QvUserClient>(nub.get(), nullptr);
    Bytes version = Request(kQvCmdOSVersion, 8, 8);
    EXPECT_EQ(Send(version), kIOReturnBadArgument);
    EXPECT_EQ(nub->OSVersion(), 0);
    version = Request(kQvCmdOSVersion, 16, 16);
    PutI32(version, 8, 10);
    PutI32(version, 12, 12);
    EXPECT_EQ(Send(version), kIOReturnSuccess);
    EXPECT_EQ(nub->OSVersion(), 0x0A0C);

    Bytes game = Request(kQvCmdSetGameMode, 9, 9);
    game[8] = 1;
    EXPECT_EQ(Send(game), kIOReturnSuccess);
    EXPECT_TRUE(nub->GameMode());
    // Request 113 on a device without a keyboard succeeds.
    EXPECT_EQ(Send(Request(kQvCmdModifiers, 9, 9)), kIOReturnSuccess);
    // 110 without readable client memory is refused.
    EXPECT_EQ(Send(Request(kQvCmdVMappings, 24, 24)), kIOReturnBadArgument);

    EXPECT_EQ(client->clientClose(), kIOReturnSuccess);
    EXPECT_EQ(Send(game), kIOReturnBadArgument);
    EXPECT_EQ(client->clientClose(), kIOReturnNotAttached);
}

TEST(KeyCodes, UsageToMacKeyCode)
{
    const std::pair<std::uint32_t, std::int32_t> rows[] = {
        {0, 256},    {3, 256},    {0x04, 0},   {0x1E, 18},  {0x27, 29},  {0x28, 36},  {0x29, 53},
        {0x2C, 49},  {0x31, 42},  {0x32, 42},  {0x39, 57},  {0x3A, 122}, {0x45, 111}, {0x48, 113},
        {0x4F, 124}, {0x52, 126}, {0x64, 10},  {0x66, 127}, {0x6F, 90},  {0x70, 256}, {0x73, 256},
        {0x74, 256}, {0x75, 114}, {0x7F, 74},  {0x81, 73},  {0x85, 95},  {0x91, 102}, {0x92, 256},
        {0xDF, 256}, {0xE0, 59},  {0xE7, 54},  {0xE8, 256}, {0xFF, 256}, {0x100, 256}, {0x2A3, 256},
    };
    for (const auto &[usage, code] : rows)
        EXPECT_EQ(Hid2Mac(usage), code) << "usage " << usage;
}

TEST(KeyCodes, ModifierBookkeeping)
{
    std::uint32_t out = 0, flags = 0;
    EXPECT_TRUE(UpdateModifierWithKey(227, kQvStatePressed, out, flags));
    EXPECT_EQ(out, 0x08u);
    EXPECT_EQ(flags, std::uint32_t(kQvFlagCommand));
    EXPECT_TRUE(UpdateModifierWithKey(675, kQvStatePressed, out, flags));
    EXPECT_EQ(out, 0x0Fu);
    EXPECT_EQ(flags, std::uint32_t(kQvFlagCommand | kQvFlagControl | kQvFlagShift | kQvFlagOption));
    EXPECT_TRUE(UpdateModifierWithKey(450, kQvStateReleased, out, flags));
    EXPECT_EQ(flags, std::uint32_t(kQvFlagCommand | kQvFlagShift));
    EXPECT_FALSE(UpdateModifierWithKey(0x04, kQvStatePressed, out, flags));
    EXPECT_EQ(QvModifierBitsToFlags(0x10 | 0x80), std::uint32_t(kQvFlagControl | kQvFlagCommand));
}

TEST(KeyCodes, MergeReportsKeepsOrderAndDropsOverflow)
{
    const KbdReport a{0x01, 0x00, 4, 5, 0, 0, 0, 0};
    const KbdReport b{0x20, 0x02, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(MergeReports(a, b), (KbdReport{0x21, 0x02, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(MergeReports(a, KbdReport{}), a);
}

} // namespace
} // namespace qv::test
