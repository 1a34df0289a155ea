// Reading report descriptors: items, elements, report ids and values.

#include "platform/kernel/IOHIDReportDescriptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qv::kernel {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Type = IOHIDReportDescriptor::ItemType;

// Mouse with report id 2: five buttons, padding, 16-bit relative X and Y.
const Bytes kMouse = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x02, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09,
                      0x19, 0x01, 0x29, 0x05, 0x15, 0x00, 0x25, 0x01, 0x95, 0x05, 0x75, 0x01, 0x81, 0x02,
                      0x95, 0x01, 0x75, 0x03, 0x81, 0x03, 0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x16, 0x01,
                      0x80, 0x26, 0xFF, 0x7F, 0x75, 0x10, 0x95, 0x02, 0x81, 0x06, 0xC0, 0xC0};

TEST(IOHIDReportDescriptor, ReadsShortAndLongItemsAndStopsAtACutOne)
{
    const Bytes bytes = {0x05, 0x01,             // usage page, 1 byte
                         0x16, 0x01, 0x80,       // logical minimum, 2 bytes (-32767)
                         0x27, 0xFF, 0xFF, 0x00, 0x00, // logical maximum, 4 bytes
                         0xC0,                   // end collection, no data
                         0xFE, 0x02, 0x10, 0xAA, 0xBB, // long item, 2 data bytes
                         0x26, 0xFF};            // cut
    bool complete = true;
    const auto items = IOHIDReportDescriptor::readItems(bytes, &complete);
    EXPECT_FALSE(complete);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].type, Type::Global);
    EXPECT_EQ(items[0].data, 1u);
    EXPECT_EQ(items[1].signedData, -32767);
    EXPECT_EQ(items[2].data, 0xFFFFu);
    EXPECT_EQ(items[2].dataSize, 4);
    EXPECT_EQ(items[3].type, Type::Main);
    EXPECT_EQ(items[3].tag, IOHIDReportDescriptor::kEndCollection);
    EXPECT_EQ(items[4].type, Type::Long);
    EXPECT_EQ(items[4].offset, 11u);

    IOHIDReportDescriptor::readItems(Bytes(kMouse), &complete);
    EXPECT_TRUE(complete);
}

TEST(IOHIDReportDescriptor, DeclaresElementsAtTheirBitsAfterTheReportId)
{
    const auto r = IOHIDReportDescriptor::parse(kMouse);
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(r.balanced);
    EXPECT_TRUE(r.usesReportIDs);
    ASSERT_EQ(r.topLevelCollections.size(), 1u);
    EXPECT_EQ(r.topLevelCollections[0].usagePage, 1u);
    EXPECT_EQ(r.topLevelCollections[0].usage, 2u);
    ASSERT_EQ(r.elements.size(), 7u); // five buttons, X, Y; padding is constant
    auto find = [&](std::uint32_t page, std::uint32_t usage) {
        return *std::find_if(r.elements.begin(), r.elements.end(),
                             [&](const IOHIDElement &e) { return e.usagePage == page && e.usage == usage; });
    };
    EXPECT_EQ(find(9, 1).bitOffset, 8u);
    EXPECT_EQ(find(9, 5).bitOffset, 12u);
    const IOHIDElement x = find(1, 0x30), y = find(1, 0x31);
    EXPECT_EQ(x.bitOffset, 16u);
    EXPECT_EQ(y.bitOffset, 32u);
    EXPECT_EQ(x.bitSize, 16u);
    EXPECT_TRUE(x.isRelative());
    EXPECT_EQ(x.reportID, 2);
    EXPECT_EQ(x.logicalMin, -32767);
    EXPECT_EQ(IOHIDReportDescriptor::inputReportLength(r, 2), 6u);
    EXPECT_EQ(IOHIDReportDescriptor::inputReportLength(r, 3), 0u);
}

TEST(IOHIDReportDescriptor, ValuesReadAndWriteWithTheirSign)
{
    IOHIDElement signed16;
    signed16.bitOffset = 16;
    signed16.bitSize = 16;
    signed16.logicalMin = -32767;
    IOHIDElement unsigned3;
    unsigned3.bitOffset = 9;
    unsigned3.bitSize = 3;
    struct Case
    {
        const IOHIDElement *element;
        std::int32_t value;
        std::int32_t readBack;
    };
    const Case cases[] = {
        {&signed16, -5, -5}, {&signed16, 300, 300}, {&unsigned3, 5, 5}, {&unsigned3, 9, 1},
    };
    for (const Case &c : cases) {
        Bytes report(6, 0);
        ASSERT_TRUE(c.element->writeValue(report, c.value));
        std::int32_t v = 0;
        ASSERT_TRUE(c.element->readValue(report, &v));
        EXPECT_EQ(v, c.readBack);
    }
    Bytes tooShort(3, 0);
    std::int32_t v = 0;
    EXPECT_FALSE(signed16.readValue(tooShort, &v));
    EXPECT_FALSE(signed16.writeValue(tooShort, 1));
}

TEST(IOHIDReportDescriptor, MalformedDescriptorsAreReportedNotFollowed)
{
    struct Case
    {
        const char *name;
        Bytes bytes;
        bool balanced;
    };
    const Case cases[] = {
        {"end without collection", {0xC0}, false},
        {"collection never closed", {0xA1, 0x01}, false},
        {"pop without push", {0xB4}, false},
        {"huge report count", {0x75, 0x08, 0x96, 0xFF, 0xFF, 0x81, 0x02}, false},
        {"empty", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = IOHIDReportDescriptor::parse(c.bytes);
        EXPECT_EQ(r.balanced, c.balanced);
        EXPECT_LE(r.elements.size(), 4096u);
    }
}

TEST(IOHIDReportDescriptor, ExtendedUsagesCarryTheirOwnPage)
{
    // Usage with page 0x000C in its high half, under usage page 1.
    const Bytes bytes = {0x05, 0x01, 0x0B, 0xE9, 0x00, 0x0C, 0x00, 0x15, 0x00, 0x25, 0x01,
                         0x75, 0x01, 0x95, 0x01, 0x81, 0x02, 0x75, 0x07, 0x81, 0x03};
    const auto r = IOHIDReportDescriptor::parse(bytes);
    ASSERT_EQ(r.elements.size(), 1u);
    EXPECT_EQ(r.elements[0].usagePage, 0x0Cu);
    EXPECT_EQ(r.elements[0].usage, 0xE9u);
    EXPECT_EQ(IOHIDReportDescriptor::inputReportLength(r, 0), 1u);
}

} // namespace
} // namespace qv::kernel
