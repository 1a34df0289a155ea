#include "Drivers/QuorvikHid/QvUserClientRequest.h"

#include <limits>

namespace qv {

namespace {

struct RequestRow
{
    std::int32_t cmd;
    std::size_t length;
};

constexpr RequestRow kRequests[] = {
    {kQvCmdResetMacros, 8},  {kQvCmdMacro, 24},          {kQvCmdMappings, 16},
    {kQvCmdSetGameMode, 9},  {kQvCmdDPI, 21},            {kQvCmdVMappings, 24},
    {kQvCmdModifiers, 9},    {kQvCmdBlockReport, 9},     {kQvCmdAcceptRawKey, 9},
    {kQvCmdSetWOWLighting, 9}, {kQvCmdOTFSPressed, 9},   {kQvCmdOSVersion, 16},
    {kQvCmdCalibrationEvent, 9}, {kQvCmdAcceptHidKey, 9},
};

bool InRange(std::int32_t value, std::int32_t least, std::int32_t most)
{
    return value >= least && value <= most;
}

// The fields of a request that passed the length checks.
bool FieldsInRange(std::span<const std::uint8_t> input)
{
    switch (QvReadInt32(input, 0)) {
    case kQvCmdOSVersion:
        return InRange(QvReadInt32(input, 8), 0, kQvMaxOSVersionPart)
               && InRange(QvReadInt32(input, 12), 0, kQvMaxOSVersionPart);
    case kQvCmdDPI:
        // Sensitivities outside 1 to the maximum switch scaling off.
        return InRange(QvReadInt32(input, 8), 0, kQvMaxDpi);
    case kQvCmdMacro:
    case kQvCmdVMappings: {
        const std::uint64_t address = QvReadUInt64(input, 8);
        const std::uint64_t size = QvReadUInt64(input, 16);
        const std::uint64_t least =
            QvReadInt32(input, 0) == kQvCmdMacro ? kQvMacroDataHeaderLength : kQvMappingsHeaderLength;
        return address != 0 && size >= least && size <= kQvMaxBlobBytes && address <= std::numeric_limits<std::uint64_t>::max() - size;
    }
    default:
        return true;
    }
}

} // namespace

std::int32_t QvReadInt32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::int32_t>(QvReadUInt32(bytes, at));
}

std::uint32_t QvReadUInt32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16
           | std::uint32_t(bytes[at + 3]) << 24;
}

std::uint64_t QvReadUInt64(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint64_t(QvReadUInt32(bytes, at)) | std::uint64_t(QvReadUInt32(bytes, at + 4)) << 32;
}

std::optional<std::size_t> QvRequestMinimumLength(std::int32_t cmd)
{
    for (const RequestRow &row : kRequests) {
        if (row.cmd == cmd)
            return row.length;
    }
    return std::nullopt;
}

kernel::IOReturn QvCheckRequest(std::span<const std::uint8_t> input)
{
    if (input.size() < kQvCmdBaseLength)
        return kernel::kIOReturnBadArgument;
    const std::int64_t len = QvReadInt32(input, 4);
    if (len < 0 || static_cast<std::uint64_t>(len) != input.size())
        return kernel::kIOReturnBadArgument;
    const std::optional<std::size_t> least = QvRequestMinimumLength(QvReadInt32(input, 0));
    if (!least || input.size() < *least || !FieldsInRange(input))
        return kernel::kIOReturnBadArgument;
    return kernel::kIOReturnSuccess;
}

kernel::IOReturn QvCheckMappingTable(std::span<const std::uint8_t> table)
{
    if (table.size() < kQvMappingsHeaderLength)
        return kernel::kIOReturnBadArgument;
    const std::int64_t len = QvReadInt32(table, 4);
    if (len < static_cast<std::int64_t>(kQvMappingsHeaderLength) || static_cast<std::uint64_t>(len) > table.size())
        return kernel::kIOReturnBadArgument;
    const std::uint64_t needed = kQvMappingsHeaderLength + std::uint64_t(kQvMappingLength) * QvReadUInt32(table, 12);
    if (needed > static_cast<std::uint64_t>(len))
        return kernel::kIOReturnBadArgument;
    return kernel::kIOReturnSuccess;
}

std::optional<std::size_t> QvCheckMacroData(std::span<const std::uint8_t> blob)
{
    if (blob.size() < kQvMacroDataHeaderLength)
        return std::nullopt;
    const std::int32_t count = QvReadInt32(blob, 8);
    if (count < 0)
        return std::nullopt;
    const std::uint64_t needed = kQvMacroDataHeaderLength + std::uint64_t(kQvMacroEventLength) * std::uint64_t(count);
    if (needed > blob.size())
        return std::nullopt;
    return static_cast<std::size_t>(needed);
}

} // namespace qv
