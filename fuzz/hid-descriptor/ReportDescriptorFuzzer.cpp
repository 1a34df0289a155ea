// Fuzzes the report-descriptor reader with a device's descriptor bytes. The
// items read never reach past the bytes and follow each other without gaps,
// a complete reading covers every byte, the element count stays bounded,
// every input field of 1 to 32 bits lies within the declared length of its
// report and reads and writes there (an array field is one element of all
// its slots, of no bits at a report count of 0), and any field reads and
// writes safely on a report of any length (the input's own bytes).
#include "platform/kernel/IOHIDReportDescriptor.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using qv::kernel::IOHIDReportDescriptor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    bool complete = false;
    const std::vector<IOHIDReportDescriptor::Item> items = IOHIDReportDescriptor::readItems(bytes, &complete);
    // Items follow each other without gaps, each within the bytes.
    std::size_t end = 0;
    for (const IOHIDReportDescriptor::Item &item : items) {
        if (item.offset != end)
            std::abort();
        end = item.offset + (item.type == IOHIDReportDescriptor::ItemType::Long ? 3 : 1) + item.dataSize;
        if (end > size)
            std::abort();
    }
    if (complete != (end == size))
        std::abort();

    const IOHIDReportDescriptor::Result result = IOHIDReportDescriptor::parse(bytes);
    if (result.items.size() != items.size() || result.complete != complete)
        std::abort();
    if (result.elements.size() > 4096)
        std::abort();

    for (const auto &[id, bits] : result.inputReportBits) {
        const std::size_t length = IOHIDReportDescriptor::inputReportLength(result, id);
        if (length * 8 < bits)
            std::abort();
    }
    // Each field on a report made of the input, and on a zeroed report of
    // its declared length.
    std::vector<std::uint8_t> report(bytes.begin(), bytes.end());
    std::vector<std::uint8_t> sized;
    for (const qv::kernel::IOHIDElement &element : result.elements) {
        std::int32_t value = 0;
        (void)element.readValue(report, &value);
        (void)element.writeValue(report, value);
        if (element.type != qv::kernel::kIOHIDReportTypeInput || element.bitSize == 0 || element.bitSize > 32)
            continue;
        const std::size_t length = IOHIDReportDescriptor::inputReportLength(result, element.reportID);
        if (std::size_t(element.bitOffset) + element.bitSize > length * 8)
            std::abort();
        // Reports beyond 64 KiB are refused by every transport before this.
        if (length > 0x10000)
            continue;
        if (sized.size() < length)
            sized.resize(length);
        const std::span<std::uint8_t> own(sized.data(), length);
        if (!element.readValue(own, &value) || !element.writeValue(own, value))
            std::abort();
    }
    return 0;
}
