#pragma once
// One value of a property table: nothing, a number, a string, bytes or a
// boolean.

#include "platform/kernel/OSNumber.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv::kernel {

using OSBytes = std::vector<std::uint8_t>;
using OSValue = std::variant<std::monostate, OSNumber, std::string, OSBytes, bool>;

inline OSValue OSNumberValue(std::uint64_t value, unsigned bits = 64)
{
    return OSNumber{value, bits};
}

inline std::optional<OSNumber> OSValueNumber(const OSValue &value)
{
    if (const auto *n = std::get_if<OSNumber>(&value))
        return *n;
    return std::nullopt;
}

} // namespace qv::kernel
