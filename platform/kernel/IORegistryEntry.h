#pragma once
// An entry of the service plane: a property table and its links to parents
// (providers) and children (clients). Links hold references in both
// directions until detached. Any thread; the plane has one lock.

#include "platform/kernel/OSDictionary.h"
#include "platform/kernel/OSObject.h"
#include "platform/kernel/OSPtr.h"
#include "platform/kernel/OSValue.h"

#include <optional>
#include <string_view>
#include <vector>

namespace qv::kernel {

class IORegistryEntry : public OSObject
{
    QV_KERNEL_CLASS(IORegistryEntry, OSObject)
public:
    using Iterator = std::vector<OSPtr<IORegistryEntry>>;

    // The dictionary (when given) becomes the initial property table.
    virtual bool init(OSDictionary *dictionary = nullptr);

    OSValue getProperty(std::string_view key) const;
    std::optional<OSNumber> getNumberProperty(std::string_view key) const;
    void setProperty(std::string_view key, OSValue value);
    void removeProperty(std::string_view key);
    OSDictionary::Table getPropertyTable() const;

    bool attachToParent(IORegistryEntry *parent);
    void detachFromParent(IORegistryEntry *parent);
    bool isParent(const IORegistryEntry *parent) const;

    // Snapshots of the links, each entry retained.
    Iterator getParentIterator() const;
    Iterator getChildIterator() const;
    OSPtr<IORegistryEntry> getParentEntry() const;

protected:
    void free() override;

private:
    OSPtr<OSDictionary> m_properties = OSDictionary::withCapacity();
    std::vector<OSPtr<IORegistryEntry>> m_parents;
    std::vector<OSPtr<IORegistryEntry>> m_children;
};

} // namespace qv::kernel
