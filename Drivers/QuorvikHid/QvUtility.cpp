#include "Drivers/QuorvikHid/QvUtility.h"

#include "Drivers/QuorvikHid/QvMappingTable.h"

#include <algorithm>
#include <cstring>

namespace qv {

using namespace kernel;

namespace {

bool SameRecord(const std::optional<Mapping> &a, const std::optional<Mapping> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || std::memcmp(&*a, &*b, sizeof(Mapping)) == 0;
}

} // namespace

OSPtr<OSData> QvUtility::UpdatePreviousMapping(std::int32_t usage, OSData *active, OSData *newTable)
{
    if (active == newTable || !newTable)
        return OSPtr<OSData>::retain(active);
    const std::optional<Mapping> wanted = QvFindMapping(newTable->bytes(), usage);
    const std::optional<Mapping> held = active ? QvFindMapping(active->bytes(), usage) : std::nullopt;
    if (SameRecord(wanted, held))
        return OSPtr<OSData>::retain(active);

    std::vector<Mapping> records = active ? QvMappingRecords(active->bytes()) : std::vector<Mapping>{};
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [usage](const Mapping &m) { return m.sourceUsage == usage; }),
                  records.end());
    if (wanted)
        records.push_back(*wanted);
    QvCmdMappings header{};
    (void)ReadRecord(active ? active->bytes() : newTable->bytes(), &header);
    return OSData::withBytes(QvMakeMappingTable(header.table, records));
}

} // namespace qv
