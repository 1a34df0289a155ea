#pragma once
// One field of a HID report as the report descriptor declares it, with the
// value it had in the latest report of its id.

#include <cstdint>
#include <span>

namespace qv::kernel {

enum IOHIDReportType : std::uint32_t {
    kIOHIDReportTypeInput = 0,
    kIOHIDReportTypeOutput = 1,
    kIOHIDReportTypeFeature = 2,
};

// Main-item flags of an element.
inline constexpr std::uint32_t kIOHIDElementFlagsConstantMask = 0x1;
inline constexpr std::uint32_t kIOHIDElementFlagsVariableMask = 0x2;
inline constexpr std::uint32_t kIOHIDElementFlagsRelativeMask = 0x4;

struct IOHIDElement
{
    IOHIDReportType type = kIOHIDReportTypeInput;
    std::uint32_t usagePage = 0;
    std::uint32_t usage = 0;   // for array fields: the first usage of the range
    std::uint32_t usageMax = 0;
    std::uint32_t flags = 0;
    std::uint8_t reportID = 0; // 0 when the descriptor uses no report ids
    std::uint32_t bitOffset = 0; // from the start of the report, id byte included
    std::uint32_t bitSize = 0;
    std::int32_t logicalMin = 0;
    std::int32_t logicalMax = 0;
    std::int32_t value = 0;

    bool isRelative() const { return flags & kIOHIDElementFlagsRelativeMask; }
    bool isVariable() const { return flags & kIOHIDElementFlagsVariableMask; }
    // The field's value in a report of this element's id (sign-extended when
    // the logical range is signed); false when the report is too short.
    bool readValue(std::span<const std::uint8_t> report, std::int32_t *out) const;
    // Writes a value (clipped to the field's bits); false when too short.
    bool writeValue(std::span<std::uint8_t> report, std::int32_t v) const;
};

} // namespace qv::kernel
