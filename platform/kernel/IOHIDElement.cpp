#include "platform/kernel/IOHIDElement.h"

namespace qv::kernel {

bool IOHIDElement::readValue(std::span<const std::uint8_t> report, std::int32_t *out) const
{
    if (!out || bitSize == 0 || bitSize > 32 || (std::uint64_t(bitOffset) + bitSize + 7) / 8 > report.size())
        return false;
    std::uint32_t raw = 0;
    for (std::uint32_t i = 0; i < bitSize; ++i) {
        const std::uint32_t bit = bitOffset + i;
        if (report[bit / 8] & (1u << (bit % 8)))
            raw |= 1u << i;
    }
    if (logicalMin < 0 && bitSize < 32 && (raw & (1u << (bitSize - 1))))
        raw |= ~((1u << bitSize) - 1);
    *out = static_cast<std::int32_t>(raw);
    return true;
}

bool IOHIDElement::writeValue(std::span<std::uint8_t> report, std::int32_t v) const
{
    if (bitSize == 0 || bitSize > 32 || (std::uint64_t(bitOffset) + bitSize + 7) / 8 > report.size())
        return false;
    const auto raw = static_cast<std::uint32_t>(v);
    for (std::uint32_t i = 0; i < bitSize; ++i) {
        const std::uint32_t bit = bitOffset + i;
        const std::uint8_t mask = static_cast<std::uint8_t>(1u << (bit % 8));
        if (raw & (1u << i))
            report[bit / 8] |= mask;
        else
            report[bit / 8] &= static_cast<std::uint8_t>(~mask);
    }
    return true;
}

} // namespace qv::kernel
