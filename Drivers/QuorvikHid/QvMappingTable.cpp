#include "Drivers/QuorvikHid/QvMappingTable.h"

#include <algorithm>

namespace qv {

std::vector<Mapping> QvMappingRecords(std::span<const std::uint8_t> table)
{
    QvCmdMappings header;
    if (!ReadRecord(table, &header) || header.len < std::int32_t(sizeof header))
        return {};
    const std::size_t usable = std::min(table.size(), std::size_t(header.len));
    const std::size_t count = std::min<std::size_t>(header.count, (usable - sizeof header) / sizeof(Mapping));
    std::vector<Mapping> records(count);
    for (std::size_t i = 0; i < count; ++i)
        (void)ReadRecord(table.subspan(sizeof header + i * sizeof(Mapping)), &records[i]);
    return records;
}

std::optional<Mapping> QvFindMapping(std::span<const std::uint8_t> table, std::int32_t usage)
{
    QvCmdMappings header;
    if (!ReadRecord(table, &header) || header.len < std::int32_t(sizeof header))
        return std::nullopt;
    const std::size_t usable = std::min(table.size(), std::size_t(header.len));
    const std::size_t count = std::min<std::size_t>(header.count, (usable - sizeof header) / sizeof(Mapping));
    for (std::size_t i = 0; i < count; ++i) {
        Mapping mapping;
        if (ReadRecord(table.subspan(sizeof header + i * sizeof(Mapping)), &mapping) && mapping.sourceUsage == usage)
            return mapping;
    }
    return std::nullopt;
}

std::vector<std::uint8_t> QvMakeMappingTable(std::int32_t table, std::span<const Mapping> records)
{
    const std::size_t length = sizeof(QvCmdMappings) + records.size() * sizeof(Mapping);
    const QvCmdMappings header{102, std::int32_t(length), table, std::uint32_t(records.size())};
    std::vector<std::uint8_t> bytes;
    bytes.reserve(length);
    const auto head = RecordBytes(header);
    bytes.insert(bytes.end(), head.begin(), head.end());
    for (const Mapping &mapping : records) {
        const auto record = RecordBytes(mapping);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

} // namespace qv
