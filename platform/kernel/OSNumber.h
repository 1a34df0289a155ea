#pragma once
// A registry number: the value and the width it was set with.

#include <cstdint>

namespace qv::kernel {

struct OSNumber
{
    std::uint64_t value = 0;
    unsigned bits = 64;

    std::int64_t signedValue() const
    {
        if (bits >= 64)
            return static_cast<std::int64_t>(value);
        const std::uint64_t sign = std::uint64_t(1) << (bits - 1);
        const std::uint64_t v = value & ((sign << 1) - 1);
        return static_cast<std::int64_t>((v ^ sign) - sign);
    }
    std::uint32_t unsigned32BitValue() const { return static_cast<std::uint32_t>(value); }
    friend bool operator==(const OSNumber &a, const OSNumber &b) { return a.value == b.value; }
};

} // namespace qv::kernel
