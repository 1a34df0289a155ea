#include "platform/kernel/IOMemoryDescriptor.h"

#include <algorithm>
#include <cstring>

namespace qv::kernel {

OSPtr<IOMemoryDescriptor> IOMemoryDescriptor::withBytes(std::span<const std::uint8_t> bytes)
{
    auto md = OSMake<IOMemoryDescriptor>();
    md->m_bytes.assign(bytes.begin(), bytes.end());
    return md;
}

std::size_t IOMemoryDescriptor::readBytes(std::size_t offset, void *destination, std::size_t length) const
{
    if (!destination || offset >= m_bytes.size())
        return 0;
    const std::size_t n = std::min(length, m_bytes.size() - offset);
    std::memcpy(destination, m_bytes.data() + offset, n);
    return n;
}

std::size_t IOMemoryDescriptor::writeBytes(std::size_t offset, const void *source, std::size_t length)
{
    if (!source || offset >= m_bytes.size())
        return 0;
    const std::size_t n = std::min(length, m_bytes.size() - offset);
    std::memcpy(m_bytes.data() + offset, source, n);
    return n;
}

} // namespace qv::kernel
