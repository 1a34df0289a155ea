#pragma once
// A buffer of bytes handed between drivers (reports, descriptors). The bytes
// may be changed in place by the driver that holds the descriptor.

#include "platform/kernel/OSObject.h"
#include "platform/kernel/OSPtr.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qv::kernel {

class IOMemoryDescriptor final : public OSObject
{
    QV_KERNEL_CLASS(IOMemoryDescriptor, OSObject)
public:
    static OSPtr<IOMemoryDescriptor> withBytes(std::span<const std::uint8_t> bytes);

    std::size_t getLength() const { return m_bytes.size(); }
    std::span<std::uint8_t> bytes() { return m_bytes; }
    std::span<const std::uint8_t> bytes() const { return m_bytes; }
    // Copies up to length bytes from offset; answers the count copied.
    std::size_t readBytes(std::size_t offset, void *destination, std::size_t length) const;
    std::size_t writeBytes(std::size_t offset, const void *source, std::size_t length);

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace qv::kernel
