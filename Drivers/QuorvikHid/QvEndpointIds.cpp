#include "Drivers/QuorvikHid/QvEndpointIds.h"

#include <mutex>
#include <unordered_map>

namespace qv {

using namespace kernel;

namespace {
struct Table
{
    std::mutex lock;
    std::uint64_t next = 1;
    std::unordered_map<std::uint64_t, OSObject *> objects;
};

Table &table()
{
    static Table t;
    return t;
}
} // namespace

std::uint64_t QvEndpointIds::Add(OSObject *object)
{
    if (!object)
        return 0;
    auto &t = table();
    std::lock_guard guard(t.lock);
    const std::uint64_t id = t.next++;
    t.objects.emplace(id, object);
    return id;
}

void QvEndpointIds::Remove(std::uint64_t id)
{
    auto &t = table();
    std::lock_guard guard(t.lock);
    t.objects.erase(id);
}

OSPtr<OSObject> QvEndpointIds::Lookup(std::uint64_t id)
{
    auto &t = table();
    std::lock_guard guard(t.lock);
    const auto it = t.objects.find(id);
    if (it == t.objects.end() || !it->second->tryRetain())
        return {};
    return OSPtr<OSObject>::adopt(it->second);
}

} // namespace qv
