#include "platform/kernel/IOHIDReportDescriptor.h"

#include <map>

namespace qv::kernel {

namespace {
constexpr std::size_t kMaxStackDepth = 16;
constexpr std::size_t kMaxElements = 4096;

struct GlobalState
{
    std::uint32_t usagePage = 0;
    std::int32_t logicalMin = 0;
    std::int32_t logicalMax = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint8_t reportID = 0;
};

struct LocalState
{
    std::vector<std::uint32_t> usages; // extended: page << 16 | usage when size 4
    bool haveMin = false, haveMax = false;
    std::uint32_t usageMin = 0, usageMax = 0;
    void clear() { *this = LocalState(); }
};

std::uint32_t extended(const GlobalState &g, const IOHIDReportDescriptor::Item &item)
{
    return item.dataSize == 4 ? item.data : (g.usagePage << 16) | item.data;
}
} // namespace

std::vector<IOHIDReportDescriptor::Item> IOHIDReportDescriptor::readItems(std::span<const std::uint8_t> bytes,
                                                                          bool *complete)
{
    std::vector<Item> items;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::uint8_t prefix = bytes[pos];
        Item item;
        item.offset = pos;
        if (prefix == 0xFE) {
            // Long item: size byte, tag byte, data.
            if (pos + 3 > bytes.size())
                break;
            const std::size_t size = bytes[pos + 1];
            if (pos + 3 + size > bytes.size())
                break;
            item.type = ItemType::Long;
            item.tag = bytes[pos + 2];
            item.dataSize = static_cast<std::uint8_t>(size > 255 ? 255 : size);
            items.push_back(item);
            pos += 3 + size;
            continue;
        }
        static constexpr std::uint8_t kSizes[4] = {0, 1, 2, 4};
        const std::uint8_t size = kSizes[prefix & 0x3];
        if (pos + 1 + size > bytes.size())
            break;
        item.type = static_cast<ItemType>((prefix >> 2) & 0x3);
        item.tag = prefix >> 4;
        item.dataSize = size;
        std::uint32_t v = 0;
        for (std::uint8_t i = 0; i < size; ++i)
            v |= std::uint32_t(bytes[pos + 1 + i]) << (8 * i);
        item.data = v;
        if (size == 1)
            item.signedData = static_cast<std::int8_t>(v);
        else if (size == 2)
            item.signedData = static_cast<std::int16_t>(v);
        else
            item.signedData = static_cast<std::int32_t>(v);
        items.push_back(item);
        pos += 1 + size;
    }
    if (complete)
        *complete = pos == bytes.size();
    return items;
}

IOHIDReportDescriptor::Result IOHIDReportDescriptor::parse(std::span<const std::uint8_t> bytes)
{
    Result result;
    result.items = readItems(bytes, &result.complete);

    GlobalState global;
    std::vector<GlobalState> stack;
    LocalState local;
    std::vector<Collection> open;
    std::map<std::pair<int, std::uint8_t>, std::uint32_t> bitPositions; // (type, id) -> next bit
    bool balanced = true;

    for (const Item &item : result.items) {
        switch (item.type) {
        case ItemType::Global:
            switch (item.tag) {
            case 0x0: global.usagePage = item.data; break;
            case 0x1: global.logicalMin = item.signedData; break;
            case 0x2: global.logicalMax = item.signedData; break;
            case 0x7: global.reportSize = item.data; break;
            case 0x8:
                global.reportID = static_cast<std::uint8_t>(item.data);
                result.usesReportIDs = true;
                break;
            case 0x9: global.reportCount = item.data; break;
            case 0xA:
                if (stack.size() < kMaxStackDepth)
                    stack.push_back(global);
                else
                    balanced = false;
                break;
            case 0xB:
                if (stack.empty()) {
                    balanced = false;
                } else {
                    global = stack.back();
                    stack.pop_back();
                }
                break;
            default: break;
            }
            break;
        case ItemType::Local:
            switch (item.tag) {
            case 0x0: local.usages.push_back(extended(global, item)); break;
            case 0x1: local.usageMin = extended(global, item); local.haveMin = true; break;
            case 0x2: local.usageMax = extended(global, item); local.haveMax = true; break;
            default: break;
            }
            break;
        case ItemType::Main:
            if (item.tag == kCollection) {
                Collection c;
                const std::uint32_t u = local.usages.empty() ? (global.usagePage << 16) : local.usages.front();
                c.usagePage = u >> 16;
                c.usage = u & 0xFFFF;
                c.kind = static_cast<std::uint8_t>(item.data);
                open.push_back(c);
            } else if (item.tag == kEndCollection) {
                if (open.empty()) {
                    balanced = false;
                } else {
                    if (open.size() == 1)
                        result.topLevelCollections.push_back(open.back());
                    open.pop_back();
                }
            } else if (item.tag == kInput || item.tag == kOutput || item.tag == kFeature) {
                const auto type = item.tag == kInput    ? kIOHIDReportTypeInput
                                  : item.tag == kOutput ? kIOHIDReportTypeOutput
                                                        : kIOHIDReportTypeFeature;
                std::uint32_t &bit = bitPositions[{int(type), global.reportID}];
                if (bit == 0 && global.reportID != 0)
                    bit = 8;
                const std::uint32_t count = global.reportCount;
                const std::uint32_t size = global.reportSize;
                const bool variable = item.data & kIOHIDElementFlagsVariableMask;
                const bool constant = item.data & kIOHIDElementFlagsConstantMask;
                // A refused item still takes its room in the report, unless
                // that room would wrap the report's length around; then it
                // declares nothing and takes nothing.
                const std::uint64_t next = std::uint64_t(bit) + std::uint64_t(size) * count;
                if (next > UINT32_MAX) {
                    balanced = false;
                    local.clear();
                    break;
                }
                if (size == 0 || size > 32 || count > 1024) {
                    balanced = false;
                } else if (!constant) {
                    const std::uint32_t fields = variable ? count : 1;
                    for (std::uint32_t i = 0; i < fields && result.elements.size() < kMaxElements; ++i) {
                        IOHIDElement e;
                        e.type = type;
                        std::uint32_t u = 0;
                        if (!local.usages.empty())
                            u = local.usages[std::min<std::size_t>(i, local.usages.size() - 1)];
                        else if (local.haveMin)
                            u = variable ? local.usageMin + i : local.usageMin;
                        if (variable && local.haveMin && local.haveMax && local.usages.empty() &&
                            u > local.usageMax)
                            u = local.usageMax;
                        e.usagePage = u >> 16 ? u >> 16 : global.usagePage;
                        e.usage = u & 0xFFFF;
                        e.usageMax = variable ? e.usage : (local.haveMax ? (local.usageMax & 0xFFFF) : e.usage);
                        e.flags = item.data;
                        e.reportID = global.reportID;
                        e.bitOffset = bit + (variable ? i * size : 0);
                        e.bitSize = variable ? size : size * count;
                        e.logicalMin = global.logicalMin;
                        e.logicalMax = global.logicalMax;
                        result.elements.push_back(e);
                    }
                }
                bit = static_cast<std::uint32_t>(next);
                if (type == kIOHIDReportTypeInput)
                    result.inputReportBits[global.reportID] = bit;
            }
            local.clear();
            break;
        default:
            break;
        }
    }
    result.balanced = balanced && open.empty();
    return result;
}

std::size_t IOHIDReportDescriptor::inputReportLength(const Result &result, std::uint8_t reportID)
{
    const auto it = result.inputReportBits.find(reportID);
    return it == result.inputReportBits.end() ? 0 : (std::size_t(it->second) + 7) / 8;
}

} // namespace qv::kernel
