#include "Drivers/QuorvikHid/DevTree.h"

namespace qv {

using namespace kernel;

namespace {
// The plane is a tree here; the limit only guards against a malformed one.
constexpr int kMaxDepth = 64;
} // namespace

OSPtr<IOService> DevTree::FindDevice(IORegistryEntry *start, bool upward, std::string_view className)
{
    if (!start)
        return {};
    return FindDeviceIter(upward ? start->getParentIterator() : start->getChildIterator(), upward, className);
}

OSPtr<IOService> DevTree::FindDeviceIter(const IORegistryEntry::Iterator &iterator, bool upward,
                                         std::string_view className, int depth)
{
    if (depth > kMaxDepth)
        return {};
    for (const auto &entry : iterator) {
        if (entry->isKindOfClass(className)) {
            if (auto *service = OSDynamicCast<IOService>(entry.get()))
                return OSPtr<IOService>::retain(service);
        }
        auto found = FindDeviceIter(upward ? entry->getParentIterator() : entry->getChildIterator(), upward,
                                    className, depth + 1);
        if (found)
            return found;
    }
    return {};
}

} // namespace qv
