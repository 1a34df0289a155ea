#include "platform/hid/HidReportDescriptor.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace qv::hid;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

TEST(HidReportDescriptor, TopLevelApplicationCollectionsGiveTheirFirstUsage)
{
    struct Case
    {
        const char *name;
        const char *descriptor;
        std::vector<HidUsage> usages;
    };
    const Case cases[] = {
        // usage page 1, usage 6, collection (application) ... end
        {"boot keyboard", "05010906a101050719e029e715002501750195088102c0", {kKeyboardUsage}},
        // a mouse whose pointer is a physical collection inside
        {"mouse", "05010902a1010901a10005091901290381029501750581030501093009318106c0c0", {kMouseUsage}},
        // keyboard and consumer control side by side
        {"keyboard and consumer", "05010906a101c0050c0901a101c0", {kKeyboardUsage, {0x0C, 0x01}}},
        // the vendor collection of the 90-byte platforms
        {"vendor", "0600ff0901a1011500", {{0xFF00, 0x01}}},
        // a 4-byte usage names its own page; later usages of the item do not count
        {"extended usage", "0b02000100a101c0", {kMouseUsage}},
        {"second usage ignored", "050109060902a101c0", {kKeyboardUsage}},
        // the page in force at the collection applies to a short usage
        {"page after usage", "0906050ba101c0", {{0x0B, 0x06}}},
        // push and pop restore the page
        {"push pop", "0501a40508b40902a101c0", {kMouseUsage}},
        // logical collections and collections without a usage do not count
        {"logical", "05010906a102c0a101c0", {}},
        // a long item is skipped whole
        {"long item", "fe0210aabb05010902a101c0", {kMouseUsage}},
        {"empty", "", {}},
        // truncated data and stray end collections end the reading
        {"truncated", "05010906a101c0050109", {kKeyboardUsage}},
        {"stray end", "c005010902a101c0", {}},
        {"pop without push", "b405010902a101c0", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HidReportDescriptor::topLevelUsages(hex(c.descriptor)), c.usages);
    }
}

TEST(HidReportDescriptor, DeepNestingAndEndlessCollectionsStayBounded)
{
    QByteArray deep = hex("05010902");
    for (int i = 0; i < 1000; ++i)
        deep += hex("a101");
    EXPECT_EQ(HidReportDescriptor::topLevelUsages(deep), std::vector<HidUsage> {kMouseUsage});

    QByteArray many;
    for (int i = 0; i < 1000; ++i)
        many += hex("05010902a101c0");
    EXPECT_EQ(HidReportDescriptor::topLevelUsages(many).size(), std::size_t(HidReportDescriptor::kMaxUsages));
}
