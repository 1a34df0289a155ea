#include "engine/macros/eventParser.h"

#include "engine/macros/MacroDetails.h"
#include "engine/macros/QvEventParserService.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

QVariantMap entry(qint64 page, qint64 command, std::optional<qint64> argument)
{
    QVariantMap m {{"page", page}, {"command", command}};
    if (argument)
        m.insert("argument", *argument);
    return m;
}

class EventParserTest : public ::testing::Test
{
protected:
    void SetUp() override { eventParser::initializeHIDCodeLUT(); }
    void TearDown() override { eventParser::initializeHIDCodeLUT(); }
};

} // namespace

TEST_F(EventParserTest, ShowsEachItemAsItsLine)
{
    const struct
    {
        QVariantMap item;
        QStringList lines;
    } cases[] = {
        {entry(255, 0, 100), {"0.100 seconds delay\n"}},
        {entry(255, 0, 0), {"0.000 seconds delay\n"}},
        {entry(255, 7, 1234567), {"1234.567 seconds delay\n"}},
        {entry(255, 0, 16777217), {"16777.217 seconds delay\n"}},
        {entry(255, 0, 4294967295), {"4294967.295 seconds delay\n"}},
        {entry(9, 1, 1), {"Left Button down\n"}},
        {entry(9, 0, 2), {"Right Button up\n"}},
        {entry(9, 1, 3), {"Button 3 down\n"}},
        {entry(9, 0, 9), {"Button 9 up\n"}},
        {entry(9, 1, 10), {}},
        {entry(9, 1, 0), {}},
        {entry(9, 2, 1), {}},
        {entry(7, 1, 4), {"Key Press A"}},
        {entry(7, 1, 30), {"Key Press 1"}},
        {entry(7, 0, 39), {"Key Release 0"}},
        {entry(7, 1, 42), {"Key Press Delete"}},
        {entry(7, 1, 76), {"Key Press Delete"}},
        {entry(7, 1, 49), {"Key Press \\"}},
        {entry(7, 1, 100), {"Key Press |"}},
        {entry(7, 0, 225), {"Key Release Left Shift"}},
        {entry(7, 1, 50), {"Key Press "}},
        {entry(7, 1, 116), {"Key Press "}},
        {entry(256 + 7, 256 + 1, 4), {"Key Press A"}}, // low bytes count
        {entry(7, 2, 4), {}},
        {entry(3, 1, 4), {}},
        {QVariantMap(), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(eventParser::parseSequence(c.item), c.lines) << c.item.value("page").toInt() << "/"
                                                              << c.item.value("argument").toLongLong();
}

TEST_F(EventParserTest, ReadsLinesBackAndRefusesUnknownNames)
{
    const struct
    {
        const char *line;
        QVariantMap item;
    } cases[] = {
        {"Key Press Numpad 1", entry(7, 1, 89)},
        {"Key Press 7", entry(7, 1, 36)},
        {"Key Press Z", entry(7, 1, 29)},
        {"Key Press Delete", entry(7, 1, 42)},
        {"Key Press \\", entry(7, 1, 49)},
        {" \n\tKey Release Escape", entry(7, 0, 41)},
        {"Key Release Right Command\n", entry(7, 0, 231)},
        {"Key Press a", {}},           // lower case is no key name
        {"Key Press Apple", {}},       // not taken from its first letter
        {"Key Press Left Button", {}}, // a button is no key
        {"Key Press ", {}},
        {"key press A", {}},
        {"0.100 seconds delay\n", entry(255, 0, 100)},
        {"0.001 seconds delay\n", entry(255, 0, 1)},
        {"0.0019 seconds delay", entry(255, 0, 1)},
        {"5", entry(255, 0, 5000)},
        {".5 seconds", entry(255, 0, 500)},
        {"4294967.295 seconds delay\n", entry(255, 0, 4294967295)},
        {"4294967.296 seconds delay\n", {}},
        {"99999999999999999999 seconds delay\n", {}},
        {"Left Button down\n", entry(9, 1, 1)},
        {"Right Button up\n", entry(9, 0, 2)},
        {"Button 9 up", entry(9, 0, 9)},
        {"Button 10 down", {}},
        {"Escape down", {}},
        {"-1 seconds delay", {}},
        {"hello", {}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(eventParser::getEventWithMessageString(QString::fromUtf8(c.line)), c.item) << c.line;
}

TEST_F(EventParserTest, EveryLineRoundTrips)
{
    // Every item that has a line comes back from it (a parsed "Delete" is
    // usage 42), and every line comes back from its item.
    QVariantList items;
    for (qint64 ms = 0; ms <= 20000; ++ms)
        items.append(entry(255, 0, ms));
    for (qint64 ms : {65535ll, 16777215ll, 16777217ll, 123456789ll, 4294967295ll})
        items.append(entry(255, 0, ms));
    for (qint64 command : {0, 1}) {
        for (qint64 button = 1; button <= 9; ++button)
            items.append(entry(9, command, button));
        for (qint64 usage = 4; usage <= 231; ++usage)
            if (usage != 76 && !eventParser::getStringWithHID(quint32(usage), 0).isEmpty())
                items.append(entry(7, command, usage));
    }
    int keys = 0;
    for (const QVariant &v : items) {
        const QVariantMap item = v.toMap();
        const QStringList lines = eventParser::parseSequence(item);
        ASSERT_EQ(lines.size(), 1) << item.value("argument").toLongLong();
        const QVariantMap back = eventParser::getEventWithMessageString(lines[0]);
        EXPECT_EQ(back, item) << lines[0].toStdString();
        EXPECT_EQ(eventParser::parseSequence(back), lines);
        keys += item.value("page") == 7;
    }
    EXPECT_EQ(keys, 2 * (36 + 74 + 8)); // letters and digits, 40 to 115 but 50 and 76, modifiers
    EXPECT_EQ(eventParser::getEventWithMessageString("Key Press Delete"), entry(7, 1, 42));
}

TEST_F(EventParserTest, NamesKeysWithModifiers)
{
    const struct
    {
        quint32 usage, modifier;
        const char *name;
    } cases[] = {
        {4, 0x02, "Left Shift + A"},
        {0, 0x81, "Left Control + Right Command"},
        {40, 0x11, "Left Control + Right Control + Return"},
        {3, 0x01, "Left Control"},
        {4, 0x102, "Left Shift + A"},
        {39, 0, "0"},
        {50, 0, ""},
        {232, 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(eventParser::getStringWithHID(c.usage, c.modifier), QString::fromUtf8(c.name)) << c.name;

    QVariantList modifiers {qint64(1)};
    eventParser::getModifierHID(0x85, modifiers);
    EXPECT_EQ(modifiers, (QVariantList {qint64(1), qint64(224), qint64(226), qint64(231)}));
    const std::pair<quint8, char> ascii[] = {{3, 0}, {4, 'A'}, {29, 'Z'}, {30, '1'}, {38, '9'}, {39, '0'}, {40, 0}};
    for (const auto &[usage, c] : ascii)
        EXPECT_EQ(eventParser::returnASCII(usage), c) << int(usage);
}

TEST_F(EventParserTest, LeavesOutOnlyALeadingZeroWait)
{
    const QVariantList zeroFirst {entry(255, 0, 0), entry(7, 1, 4), entry(255, 0, 0), entry(7, 0, 4)};
    EXPECT_EQ(eventParser::getMessagesArray(zeroFirst),
              (QStringList {"Key Press A", "0.000 seconds delay\n", "Key Release A"}));
    const QVariantList fiveFirst {entry(255, 0, 5), entry(9, 1, 1), entry(9, 1, 12)};
    EXPECT_EQ(eventParser::getMessagesArray(fiveFirst), (QStringList {"0.005 seconds delay\n", "Left Button down\n"}));
}

TEST_F(EventParserTest, FindsNoNamesWithoutTheTable)
{
    QvEventParserService service; // as the engine core frees it at its end
    service.destroyHIDCodeLUT();
    EXPECT_FALSE(eventParser::hasHIDCodeLUT());
    EXPECT_EQ(eventParser::parseSequence(entry(7, 1, 40)), QStringList {"Key Press "});
    EXPECT_EQ(eventParser::parseSequence(entry(7, 1, 5)), QStringList {"Key Press B"});
    EXPECT_EQ(eventParser::getEventWithMessageString("Key Press Return"), QVariantMap());
    EXPECT_EQ(eventParser::getEventWithMessageString("Left Button down"), QVariantMap());
    service.initializeHIDCodeLUT();
    eventParser::initializeHIDCodeLUT(); // a second build changes nothing
    EXPECT_EQ(eventParser::getEventWithMessageString("Key Press Return"), entry(7, 1, 40));
}
