#include "platform/hid/HidReportDescriptor.h"

#include <optional>

namespace qv::hid {

namespace {

// Short item prefix: bits 0-1 data size (3 means 4 bytes), 2-3 type, 4-7 tag.
constexpr quint8 kLongItemPrefix = 0xFE;
constexpr int kMainType = 0;
constexpr int kGlobalType = 1;
constexpr int kLocalType = 2;
constexpr int kCollectionTag = 0xA;
constexpr int kEndCollectionTag = 0xC;
constexpr int kUsagePageTag = 0x0;
constexpr int kPushTag = 0xA;
constexpr int kPopTag = 0xB;
constexpr int kUsageTag = 0x0;
constexpr quint32 kApplicationCollection = 0x01;
constexpr int kMaxGlobalStack = 8;

} // namespace

std::vector<HidUsage> HidReportDescriptor::topLevelUsages(QByteArrayView descriptor)
{
    std::vector<HidUsage> usages;
    std::vector<quint16> pageStack;
    quint16 page = 0;
    // The first usage of the current main item; a 4-byte usage carries its
    // own page in the upper half, a shorter one takes the page in force at
    // the main item.
    std::optional<quint32> firstUsage;
    bool firstUsageExtended = false;
    int depth = 0;
    qsizetype at = 0;
    while (at < descriptor.size()) {
        const quint8 prefix = quint8(descriptor[at]);
        if (prefix == kLongItemPrefix) {
            if (at + 1 >= descriptor.size())
                break;
            at += 3 + quint8(descriptor[at + 1]);
            continue;
        }
        const int size = (prefix & 0x3) == 3 ? 4 : (prefix & 0x3);
        if (at + 1 + size > descriptor.size())
            break;
        quint32 data = 0;
        for (int i = 0; i < size; ++i)
            data |= quint32(quint8(descriptor[at + 1 + i])) << (8 * i);
        const int type = (prefix >> 2) & 0x3;
        const int tag = prefix >> 4;
        at += 1 + size;

        if (type == kGlobalType) {
            if (tag == kUsagePageTag) {
                page = quint16(data);
            } else if (tag == kPushTag) {
                if (int(pageStack.size()) >= kMaxGlobalStack)
                    break;
                pageStack.push_back(page);
            } else if (tag == kPopTag) {
                if (pageStack.empty())
                    break;
                page = pageStack.back();
                pageStack.pop_back();
            }
        } else if (type == kLocalType) {
            if (tag == kUsageTag && !firstUsage) {
                firstUsage = data;
                firstUsageExtended = size == 4;
            }
        } else if (type == kMainType) {
            if (tag == kCollectionTag) {
                if (depth == 0 && data == kApplicationCollection && firstUsage) {
                    const quint16 usagePage = firstUsageExtended ? quint16(*firstUsage >> 16) : page;
                    usages.push_back({usagePage, quint16(*firstUsage)});
                    if (int(usages.size()) >= kMaxUsages)
                        break;
                }
                if (++depth > kMaxDepth)
                    break;
            } else if (tag == kEndCollectionTag) {
                if (depth == 0)
                    break;
                --depth;
            }
            // Local items end with every main item.
            firstUsage.reset();
        }
    }
    return usages;
}

} // namespace qv::hid
