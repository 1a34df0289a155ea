#include "platform/kernel/IORegistryEntry.h"

#include <algorithm>
#include <mutex>

namespace qv::kernel {

namespace {
std::recursive_mutex &planeLock()
{
    static std::recursive_mutex lock;
    return lock;
}
} // namespace

bool IORegistryEntry::init(OSDictionary *dictionary)
{
    if (dictionary)
        m_properties = OSDictionary::withTable(dictionary->table());
    return true;
}

OSValue IORegistryEntry::getProperty(std::string_view key) const
{
    return m_properties->getObject(key);
}

std::optional<OSNumber> IORegistryEntry::getNumberProperty(std::string_view key) const
{
    return m_properties->getNumber(key);
}

void IORegistryEntry::setProperty(std::string_view key, OSValue value)
{
    m_properties->setObject(key, std::move(value));
}

void IORegistryEntry::removeProperty(std::string_view key)
{
    m_properties->removeObject(key);
}

OSDictionary::Table IORegistryEntry::getPropertyTable() const
{
    return m_properties->table();
}

bool IORegistryEntry::attachToParent(IORegistryEntry *parent)
{
    if (!parent || parent == this)
        return false;
    std::lock_guard guard(planeLock());
    if (std::find(m_parents.begin(), m_parents.end(), OSPtr<IORegistryEntry>::retain(parent)) != m_parents.end())
        return true;
    m_parents.push_back(OSPtr<IORegistryEntry>::retain(parent));
    parent->m_children.push_back(OSPtr<IORegistryEntry>::retain(this));
    return true;
}

void IORegistryEntry::detachFromParent(IORegistryEntry *parent)
{
    OSPtr<IORegistryEntry> droppedParent, droppedChild;
    {
        std::lock_guard guard(planeLock());
        auto p = std::find_if(m_parents.begin(), m_parents.end(),
                              [parent](const auto &e) { return e.get() == parent; });
        if (p == m_parents.end())
            return;
        droppedParent = std::move(*p);
        m_parents.erase(p);
        auto &siblings = parent->m_children;
        auto c = std::find_if(siblings.begin(), siblings.end(),
                              [this](const auto &e) { return e.get() == this; });
        if (c != siblings.end()) {
            droppedChild = std::move(*c);
            siblings.erase(c);
        }
    }
    // References are given back outside the plane lock.
}

bool IORegistryEntry::isParent(const IORegistryEntry *parent) const
{
    std::lock_guard guard(planeLock());
    return std::any_of(m_parents.begin(), m_parents.end(),
                       [parent](const auto &e) { return e.get() == parent; });
}

IORegistryEntry::Iterator IORegistryEntry::getParentIterator() const
{
    std::lock_guard guard(planeLock());
    return m_parents;
}

IORegistryEntry::Iterator IORegistryEntry::getChildIterator() const
{
    std::lock_guard guard(planeLock());
    return m_children;
}

OSPtr<IORegistryEntry> IORegistryEntry::getParentEntry() const
{
    std::lock_guard guard(planeLock());
    return m_parents.empty() ? OSPtr<IORegistryEntry>() : m_parents.front();
}

void IORegistryEntry::free()
{
    Iterator parents, children;
    {
        std::lock_guard guard(planeLock());
        parents.swap(m_parents);
        children.swap(m_children);
    }
    super::free();
}

} // namespace qv::kernel
