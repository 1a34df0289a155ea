// Macros: engine macro -> store details -> engine macro, and the numbering
// of the macros written.
#include "engine/storage/QvMacroConverter.h"

#include "engine/storage/tests/QvVariantMatch.h"

#include <gtest/gtest.h>

namespace qv {
namespace QvMacroConverterTests {

constexpr qint64 kPage7 = 0x70000;

QVariantMap item(int page, const QVariant &argument, int command)
{
    return {{"page", page}, {"argument", argument}, {"command", command}};
}

TEST(MacroConverter, KeysButtonsAndDelaysRoundTripInOrder)
{
    QvMacroConverter converter;
    const QVariantMap macro{
        {"macroID", "macro-1"},
        {"MacroName", "Reload"},
        {"defaultDelay", 20},
        {"sequence",
         QVariantList{item(7, 0x15, 1), QVariantMap{{"page", 255}, {"argument", 50}, {"command", 0}, {"delay", 9}},
                      item(7, 0x15, 0), item(9, 1, 1), item(9, 1, 0), item(3, 7, 1), QVariantMap{{"argument", 4}}}},
    };
    const auto stored = converter.parsedMacroToCoreData(macro);
    ASSERT_TRUE(stored);
    const QVariantMap expected{
        {"Sequence", 1},
        {"MacroName", "Reload"},
        {"UUID", "macro-1"},
        {"event",
         QVariantList{
             QVariantMap{{"EventID", "KEYBOARD"}, {"Mod", 0}, {"State", false}, {"HID", 0x15 + kPage7}},
             QVariantMap{{"EventID", "DELAY"}, {"Delay", 50}},
             QVariantMap{{"EventID", "KEYBOARD"}, {"Mod", 0}, {"State", true}, {"HID", 0x15 + kPage7}},
             QVariantMap{{"EventID", "MOUSE"}, {"State", false}, {"Button", 1}},
             QVariantMap{{"EventID", "MOUSE"}, {"State", true}, {"Button", 1}},
         }},
    };
    EXPECT_TRUE(test::matches(*stored, expected));

    // The item of page 3, the item without a page and the keys the store
    // does not keep ("defaultDelay", an item's "delay") are gone.
    const auto read = converter.parsedMacroFromCoreData(*stored);
    ASSERT_TRUE(read);
    EXPECT_TRUE(test::matches(*read, (QVariantMap{
                         {"macroID", "macro-1"},
                         {"MacroName", "Reload"},
                         {"sequence", QVariantList{item(7, 0x15, 1), item(255, 50, 0), item(7, 0x15, 0),
                                                   item(9, 1, 1), item(9, 1, 0)}},
                     })));
}

TEST(MacroConverter, StoredEventsReadByKind)
{
    struct Case
    {
        const char *name;
        QVariantMap event;
        QVariant item; // invalid: no item
    };
    const Case cases[] = {
        {"kind ignores case", {{"EventID", "keyboard"}, {"HID", 0x70004}, {"State", false}}, item(7, 4, 1)},
        {"no kind is a key press of 0", {{"Delay", 5}}, item(7, 0, 1)},
        {"key code keeps its low 8 bits", {{"EventID", "KEYBOARD"}, {"HID", 0x701e0}, {"State", true}},
         item(7, 0xe0, 0)},
        {"mouse release", {{"EventID", "Mouse"}, {"Button", 2}, {"State", true}}, item(9, 2, 0)},
        {"delay", {{"EventID", "DELAY"}, {"Delay", 120}, {"State", false}}, item(255, 120, 0)},
        {"unknown kind", {{"EventID", "JOYSTICK"}, {"Button", 2}}, QVariant()},
        {"kind that is no text", {{"EventID", 7}, {"HID", 4}}, QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QvMacroConverter converter;
        const auto read = converter.parsedMacroFromCoreData(QVariantMap{{"event", QVariantList{c.event}}});
        ASSERT_TRUE(read);
        const QVariantList items = read->value("sequence").toList();
        if (c.item.isValid())
            EXPECT_TRUE(test::matches(items, QVariantList{c.item}));
        else
            EXPECT_TRUE(items.isEmpty());
    }
}

TEST(MacroConverter, MacrosWrittenGetConsecutiveNumbersAfterTheHighestRead)
{
    QvMacroConverter converter;
    EXPECT_TRUE(test::matches(converter.parsedMacroToCoreData(QVariantMap{})->value("Sequence"), 1));
    EXPECT_TRUE(test::matches(converter.parsedMacroToCoreData(QVariantMap{})->value("Sequence"), 2));

    converter.setMacroSequence(0);
    for (int stored : {4, 40, 9})
        (void)converter.parsedMacroFromCoreData(QVariantMap{{"Sequence", stored}});
    EXPECT_EQ(converter.macroSequence(), 40u);
    EXPECT_TRUE(test::matches(converter.parsedMacroToCoreData(QVariantMap{})->value("Sequence"), 41));
}

TEST(MacroConverter, NamesNullsAndEmptyLists)
{
    QvMacroConverter converter;
    EXPECT_EQ(converter.parsedMacroToCoreData(std::nullopt), std::nullopt);
    EXPECT_EQ(converter.parsedMacroFromCoreData(std::nullopt), std::nullopt);
    EXPECT_EQ(converter.macroSequence(), 0u);

    // A macro without a name reads back as "Macro"; without "event" it has
    // no "sequence".
    EXPECT_TRUE(test::matches(*converter.parsedMacroFromCoreData(QVariantMap{{"UUID", "m"}}),
              (QVariantMap{{"MacroName", "Macro"}, {"macroID", "m"}})));

    // An empty sequence is stored as an empty event list; no sequence, none.
    const auto empty = converter.parsedMacroToCoreData(QVariantMap{{"sequence", QVariantList{}}});
    EXPECT_TRUE(test::matches(empty->value("event"), QVariantList{}));
    EXPECT_TRUE(empty->contains("event"));
    EXPECT_FALSE(converter.parsedMacroToCoreData(QVariantMap{{"MacroName", "x"}})->contains("event"));
}

} // namespace QvMacroConverterTests
} // namespace qv
