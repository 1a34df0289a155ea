#pragma once
// Carries a key's record from a newly installed table into the table that
// is still active while keys are held, so that the key is released through
// the table it was pressed through. Report thread, under the endpoint's
// report lock.

#include "platform/kernel/OSData.h"

#include <cstdint>

namespace qv {

class QvUtility
{
public:
    // The table to make active for a press of usage: the active table with
    // its records for usage replaced by the new table's (none when the new
    // table has none), or the active table itself when nothing differs.
    [[nodiscard]] static kernel::OSPtr<kernel::OSData> UpdatePreviousMapping(std::int32_t usage,
                                                                           kernel::OSData *active,
                                                                           kernel::OSData *newTable);
};

} // namespace qv
