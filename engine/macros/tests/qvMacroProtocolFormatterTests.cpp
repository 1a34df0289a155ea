// The on-board macro form: entries, sizes, the packed bytes as the 0x2560
// platform writes them, decoding, and the macro value object.

#include "engine/devices/platforms/QvPlatform2560.h"
#include "engine/macros/qvMacroObj.h"
#include "engine/macros/qvMacroProtocolFormatter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QVariantMap event(qint64 page, qint64 argument, qint64 command, qint64 delay = 0)
{
    QVariantMap item {{"page", page}, {"argument", argument}, {"command", command}};
    if (delay != 0)
        item.insert("delay", delay);
    return item;
}
QVariantMap key(qint64 usage, bool press, qint64 delay = 0) { return event(7, usage, press ? 1 : 0, delay); }
QVariantMap button(qint64 number, bool press, qint64 delay = 0) { return event(9, number, press ? 1 : 0, delay); }
QVariantMap wait(qint64 ms) { return event(255, ms, 0); }

// The entry bytes as the platform packs them (id, then the value
// big-endian in the id's width).
std::vector<quint8> packed(const MacroProtocolData &data)
{
    std::vector<quint8> bytes;
    for (std::size_t i = 0; i < data.eventIds.size(); ++i) {
        const int width = QvPlatform2560::macroValueWidth(data.eventIds[i]);
        bytes.push_back(data.eventIds[i]);
        for (int b = width - 1; b >= 0; --b)
            bytes.push_back(quint8(quint32(data.values[i]) >> (8 * b)));
    }
    return bytes;
}

struct EncodeCase
{
    const char *name;
    QVariantList sequence;
    std::vector<quint8> ids;
    std::vector<qint32> values;
    qint32 size;
};

TEST(qvMacroProtocolFormatter, EncodesSequencesToEntries)
{
    const EncodeCase cases[] = {
        {"key press then release after 300 ms", {key(4, true), key(4, false, 300)}, {1, 18, 2}, {4, 300, 4}, 7},
        {"two buttons held and let go",
         {button(1, true, 10), button(2, true), button(2, false), button(1, false)},
         {17, 8, 8, 8, 8},
         {10, 1, 3, 1, 0},
         10},
        {"wait limits 255 and 256", {key(5, true, 255), key(5, false, 256)}, {17, 1, 18, 2}, {255, 5, 256, 5}, 9},
        {"wait limits 63000 and 63001", {key(5, true, 63000), key(5, false, 63001)}, {18, 1, 19, 2},
         {63000, 5, 63001, 5}, 11},
        {"waits above three bytes are cut to the longest written", {key(6, true, 0x1000000), key(6, false, 0xA000F01)},
         {19, 1, 19, 2}, {0xFFFFFF, 6, 0xFFFFFF, 6}, 12},
        {"a release of a button not held leaves the mask clear", {button(2, false), button(1, true), button(3, false)},
         {8, 8, 8}, {0, 1, 1}, 6},
        {"buttons outside 1 to 8 add no bit", {button(9, true), button(0, true)}, {8, 8}, {0, 0}, 4},
        {"a key keeps its usage's low byte", {key(260, true)}, {1}, {4}, 2},
        {"wait items and other pages write no event", {wait(40), event(8, 4, 1), event(8, 4, 1, 20)}, {17}, {20}, 2},
        {"no page and no delay writes nothing", {QVariantMap {{"argument", 4}}}, {}, {}, 0},
        {"an empty sequence", {}, {}, {}, 0},
    };
    for (const EncodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const MacroProtocolData data = qvMacroProtocolFormatter::protocolData(c.sequence);
        EXPECT_EQ(qvMacroProtocolFormatter::countEvent(c.sequence), c.ids.size());
        EXPECT_EQ(data.eventIds, c.ids);
        EXPECT_EQ(data.values, c.values);
        EXPECT_EQ(data.size, c.size);
        // The size counts exactly the bytes the platform writes.
        EXPECT_EQ(qint32(packed(data).size()), data.size);
    }
}

TEST(qvMacroProtocolFormatter, PackedBytesOfAKeyTap)
{
    const MacroProtocolData data = qvMacroProtocolFormatter::protocolData({key(4, true), key(4, false, 300)});
    EXPECT_EQ(packed(data), (std::vector<quint8> {0x01, 0x04, 0x12, 0x01, 0x2C, 0x02, 0x04}));
}

TEST(qvMacroProtocolFormatter, ShortBuffersTakeNoMoreThanTheirRoom)
{
    std::vector<quint8> ids(2, 0xEE);
    std::vector<qint32> values(3, -1);
    qvMacroProtocolFormatter::arrayToProtocolData({key(4, true, 5), key(4, false, 5)}, std::span(ids).first(1),
                                                  values);
    EXPECT_EQ(ids, (std::vector<quint8> {17, 0xEE}));
    EXPECT_EQ(values, (std::vector<qint32> {5, -1, -1}));
}

struct DecodeCase
{
    const char *name;
    std::vector<quint8> ids;
    std::vector<qint32> values;
    QVariantList items;
};

TEST(qvMacroProtocolFormatter, DecodesEntriesToItems)
{
    const DecodeCase cases[] = {
        {"a button press with its wait, then its release", {17, 8, 8}, {10, 1, 0},
         {button(1, true, 10), button(1, false)}},
        {"a leading wait goes to the first event", {19, 1, 2}, {70000, 4, 4}, {key(4, true, 70000), key(4, false)}},
        {"a mask adding two buttons presses both, the first with the wait", {18, 8, 8}, {300, 3, 0},
         {button(1, true, 300), button(2, true), button(1, false), button(2, false)}},
        {"a four-byte wait is a wait", {20, 2}, {0x01000000, 9}, {key(9, false, 0x01000000)}},
        {"ids that carry no event give nothing", {3, 4, 5, 6, 10, 99, 1}, {1, 2, 3, 4, 5, 6, 7}, {key(7, true)}},
        {"an unchanged mask keeps the wait for the next event", {8, 17, 8, 2}, {1, 50, 1, 4},
         {button(1, true), key(4, false, 50)}},
    };
    for (const DecodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantList items;
        qvMacroProtocolFormatter::protocolDataToarrayDict(c.values, c.ids, quint32(c.ids.size()), items);
        // Every decoded item carries "delay".
        QVariantList expected;
        for (const QVariant &item : c.items) {
            QVariantMap withDelay = item.toMap();
            if (!withDelay.contains("delay"))
                withDelay.insert("delay", 0);
            expected.append(withDelay);
        }
        EXPECT_EQ(items, expected);
    }
}

TEST(qvMacroProtocolFormatter, DecodingNeedsEntriesWithinBothBuffers)
{
    const std::vector<quint8> ids {1, 2};
    const std::vector<qint32> values {4};
    QVariantList items {QStringLiteral("kept")};
    qvMacroProtocolFormatter::protocolDataToarrayDict(values, ids, 2, items);
    qvMacroProtocolFormatter::protocolDataToarrayDict(values, ids, 0, items);
    qvMacroProtocolFormatter::protocolDataToarrayDict({}, {}, 1, items);
    EXPECT_EQ(items, QVariantList {QStringLiteral("kept")});
}

TEST(qvMacroProtocolFormatter, RoundTripKeepsEventsAndWaits)
{
    const QVariantList sequence {key(4, true), button(2, true, 12), key(4, false, 700), button(2, false, 70000)};
    const MacroProtocolData data = qvMacroProtocolFormatter::protocolData(sequence);
    QVariantList items;
    qvMacroProtocolFormatter::protocolDataToarrayDict(data.values, data.eventIds, quint32(data.eventIds.size()), items);
    ASSERT_EQ(items.size(), sequence.size());
    for (int i = 0; i < items.size(); ++i) {
        const QVariantMap in = sequence[i].toMap();
        const QVariantMap out = items[i].toMap();
        for (const char *field : {"page", "argument", "command"})
            EXPECT_EQ(out.value(field).toLongLong(), in.value(field).toLongLong()) << i << field;
        EXPECT_EQ(out.value("delay").toLongLong(), in.value("delay").toLongLong()) << i;
    }
}

TEST(qvMacroProtocolFormatter, ButtonsOfAMask)
{
    QVariantList buttons {0};
    qvMacroProtocolFormatter::getButtonPressedReport(0x1A5, buttons);
    EXPECT_EQ(buttons, (QVariantList {0, 1, 3, 6, 8}));
}

TEST(qvMacroObj, HoldsItsOwnSequence)
{
    qvMacroObj macro;
    EXPECT_TRUE(macro.sequence().isEmpty());
    QVariantList items {key(4, true), key(4, false)};
    macro.setSequence(items);
    items.append(wait(5));
    EXPECT_EQ(macro.sequence().size(), 2);
    macro.sequence().append(wait(9));
    EXPECT_EQ(items.size(), 3);
    macro.setMacroName(QStringLiteral("Reload"));
    macro.setMacroID(3);
    macro.setDefaultDelay(25);
    EXPECT_EQ(macro.macroName(), QStringLiteral("Reload"));
    EXPECT_EQ(macro.macroID(), 3);
    EXPECT_EQ(macro.defaultDelay(), 25);
    macro.removeSequences();
    EXPECT_TRUE(macro.sequence().isEmpty());
}

} // namespace
