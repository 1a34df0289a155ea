#pragma once
// A table of named values (personalities, copies of property tables).
// Thread-safe: readers and writers may run on different threads.

#include "platform/kernel/OSObject.h"
#include "platform/kernel/OSPtr.h"
#include "platform/kernel/OSValue.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace qv::kernel {

class OSDictionary final : public OSObject
{
    QV_KERNEL_CLASS(OSDictionary, OSObject)
public:
    using Table = std::map<std::string, OSValue, std::less<>>;

    static OSPtr<OSDictionary> withCapacity(std::size_t = 0) { return OSMake<OSDictionary>(); }
    static OSPtr<OSDictionary> withTable(Table table);
    OSPtr<OSDictionary> copy() const { return withTable(table()); }

    OSValue getObject(std::string_view key) const;
    std::optional<OSNumber> getNumber(std::string_view key) const;
    void setObject(std::string_view key, OSValue value);
    void removeObject(std::string_view key);
    bool containsKey(std::string_view key) const;
    Table table() const;
    std::size_t getCount() const;

private:
    mutable std::mutex m_lock;
    Table m_table;
};

} // namespace qv::kernel
