#pragma once
// An immutable, shared block of bytes (mapping tables, report descriptors).

#include "platform/kernel/OSObject.h"
#include "platform/kernel/OSPtr.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qv::kernel {

class OSData final : public OSObject
{
    QV_KERNEL_CLASS(OSData, OSObject)
public:
    static OSPtr<OSData> withBytes(std::span<const std::uint8_t> bytes)
    {
        auto data = OSMake<OSData>();
        data->m_bytes.assign(bytes.begin(), bytes.end());
        return data;
    }
    std::span<const std::uint8_t> bytes() const { return m_bytes; }
    std::size_t getLength() const { return m_bytes.size(); }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace qv::kernel
