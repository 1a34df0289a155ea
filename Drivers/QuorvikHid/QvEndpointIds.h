#pragma once
// Ids under which endpoints are published in the registry of the services
// they hook, so that a callback that only has the service can find the
// endpoint again without trusting a number as an address. Thread-safe.

#include "platform/kernel/OSObject.h"
#include "platform/kernel/OSPtr.h"

#include <cstdint>

namespace qv {

class QvEndpointIds
{
public:
    // A new id (never 0) for the object; the object is not retained and
    // must be removed before it is freed.
    static std::uint64_t Add(kernel::OSObject *object);
    static void Remove(std::uint64_t id);
    // The object (retained), or none for an unknown or removed id.
    static kernel::OSPtr<kernel::OSObject> Lookup(std::uint64_t id);
};

} // namespace qv
