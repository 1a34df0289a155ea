#pragma once
// Depth-first searches of the service plane for an entry of a class.

#include "platform/kernel/IORegistryEntry.h"
#include "platform/kernel/IOService.h"

#include <string_view>

namespace qv {

class DevTree
{
public:
    // From the start entry (not itself) through its parents when upward is
    // true, else through its children: the first service of the class, or
    // none. The answer is retained.
    static kernel::OSPtr<kernel::IOService> FindDevice(kernel::IORegistryEntry *start, bool upward,
                                                       std::string_view className);
    static kernel::OSPtr<kernel::IOService> FindDeviceIter(const kernel::IORegistryEntry::Iterator &iterator,
                                                           bool upward, std::string_view className,
                                                           int depth = 0);
};

} // namespace qv
