#include "platform/kernel/OSDictionary.h"

namespace qv::kernel {

OSPtr<OSDictionary> OSDictionary::withTable(Table table)
{
    auto dict = OSMake<OSDictionary>();
    dict->m_table = std::move(table);
    return dict;
}

OSValue OSDictionary::getObject(std::string_view key) const
{
    std::lock_guard guard(m_lock);
    const auto it = m_table.find(key);
    return it == m_table.end() ? OSValue{} : it->second;
}

std::optional<OSNumber> OSDictionary::getNumber(std::string_view key) const
{
    return OSValueNumber(getObject(key));
}

void OSDictionary::setObject(std::string_view key, OSValue value)
{
    std::lock_guard guard(m_lock);
    m_table.insert_or_assign(std::string(key), std::move(value));
}

void OSDictionary::removeObject(std::string_view key)
{
    std::lock_guard guard(m_lock);
    if (const auto it = m_table.find(key); it != m_table.end())
        m_table.erase(it);
}

bool OSDictionary::containsKey(std::string_view key) const
{
    std::lock_guard guard(m_lock);
    return m_table.find(key) != m_table.end();
}

OSDictionary::Table OSDictionary::table() const
{
    std::lock_guard guard(m_lock);
    return m_table;
}

std::size_t OSDictionary::getCount() const
{
    std::lock_guard guard(m_lock);
    return m_table.size();
}

} // namespace qv::kernel
