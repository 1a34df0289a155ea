#pragma once
// Reading a mapping table blob (a QvCmdMappings header and its records):
// only the records that lie within the count, the table's len and the
// blob are seen.

#include "Drivers/QuorvikHid/QvHidRecords.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qv {

// The records of the table, in order.
[[nodiscard]] std::vector<Mapping> QvMappingRecords(std::span<const std::uint8_t> table);
// The first record whose source usage is usage (the page is not compared).
[[nodiscard]] std::optional<Mapping> QvFindMapping(std::span<const std::uint8_t> table, std::int32_t usage);
// A table blob of the given table number holding the records.
[[nodiscard]] std::vector<std::uint8_t> QvMakeMappingTable(std::int32_t table, std::span<const Mapping> records);

} // namespace qv
