#include "engine/macros/eventParser.h"

#include "engine/macros/MacroDetails.h"

#include <array>
#include <atomic>
#include <limits>
#include <optional>

namespace item = MacroSequenceItem;

namespace {

struct Name
{
    quint32 number;
    const char *name;
};

// Keys with a name of their own. "Delete" names both 42 and 76; a parsed
// "Delete" gives 42, the key found first.
constexpr Name kKeyNames[] = {
    {40, "Return"}, {41, "Escape"}, {42, "Delete"}, {43, "Tab"}, {44, "Space"},
    {45, "-"}, {46, "="}, {47, "["}, {48, "]"}, {49, "\\"},
    {51, ";"}, {52, "'"}, {53, "`"}, {54, ","}, {55, "."}, {56, "/"},
    {57, "Caps Lock"},
    {58, "F1"}, {59, "F2"}, {60, "F3"}, {61, "F4"}, {62, "F5"}, {63, "F6"},
    {64, "F7"}, {65, "F8"}, {66, "F9"}, {67, "F10"}, {68, "F11"}, {69, "F12"},
    {70, "Print Screen"}, {71, "Screen Lock"}, {72, "Pause"}, {73, "Insert"}, {74, "Home"}, {75, "Page Up"},
    {76, "Delete"},
    {77, "End"}, {78, "Page Down"}, {79, "Right Arrow"}, {80, "Left Arrow"}, {81, "Down Arrow"},
    {82, "Up Arrow"}, {83, "Clear"},
    {84, "Numpad /"}, {85, "Numpad *"}, {86, "Numpad -"}, {87, "Numpad +"}, {88, "Numpad Enter"},
    {89, "Numpad 1"}, {90, "Numpad 2"}, {91, "Numpad 3"}, {92, "Numpad 4"}, {93, "Numpad 5"},
    {94, "Numpad 6"}, {95, "Numpad 7"}, {96, "Numpad 8"}, {97, "Numpad 9"}, {98, "Numpad 0"},
    {99, "Numpad ."},
    {100, "|"}, {101, "Menu"}, {102, "Power"}, {103, "Numpad ="},
    {104, "F13"}, {105, "F14"}, {106, "F15"}, {107, "F16"}, {108, "F17"}, {109, "F18"},
    {110, "F19"}, {111, "F20"}, {112, "F21"}, {113, "F22"}, {114, "F23"}, {115, "F24"},
    {224, "Left Control"}, {225, "Left Shift"}, {226, "Left Alt"}, {227, "Left Command"},
    {228, "Right Control"}, {229, "Right Shift"}, {230, "Right Alt"}, {231, "Right Command"},
};

constexpr Name kButtonNames[] = {
    {1, "Left Button"}, {2, "Right Button"}, {3, "Button 3"}, {4, "Button 4"}, {5, "Button 5"},
    {6, "Button 6"}, {7, "Button 7"}, {8, "Button 8"}, {9, "Button 9"},
};

constexpr quint32 kFirstModifier = 224;

constexpr char kKeyPress[] = "Key Press ";
constexpr char kKeyRelease[] = "Key Release ";
constexpr char kDown[] = " down";
constexpr char kUp[] = " up";
constexpr char kSecondsDelay[] = " seconds delay\n";

std::atomic<bool> g_tableBuilt {false};

template<std::size_t N>
const char *nameOf(const Name (&table)[N], quint32 number)
{
    if (!g_tableBuilt.load(std::memory_order_acquire))
        return nullptr;
    for (const Name &entry : table)
        if (entry.number == number)
            return entry.name;
    return nullptr;
}

template<std::size_t N>
quint32 numberOf(const Name (&table)[N], QStringView name)
{
    if (!g_tableBuilt.load(std::memory_order_acquire))
        return 0;
    for (const Name &entry : table)
        if (name == QLatin1String(entry.name))
            return entry.number;
    return 0;
}

quint8 lowByte(const QVariantMap &entry, const char *key)
{
    return quint8(item::integer(entry, key).value_or(0) & 0xff);
}

QVariantMap makeItem(qint64 page, qint64 command, std::optional<qint64> argument)
{
    QVariantMap result {{QLatin1String(item::kPage), page}, {QLatin1String(item::kCommand), command}};
    if (argument)
        result.insert(QLatin1String(item::kArgument), *argument);
    return result;
}

// Milliseconds of a leading "<seconds>[.<fraction>]": digits beyond the
// third decimal are cut off. Nothing when the text does not start with a
// number or the count does not fit in 32 bits.
std::optional<qint64> leadingMilliseconds(QStringView text, bool *isNumber)
{
    qsizetype i = 0;
    quint64 whole = 0;
    bool digits = false, tooLarge = false;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        digits = true;
        whole = whole * 10 + quint64(text[i].unicode() - '0');
        tooLarge |= whole > std::numeric_limits<quint32>::max();
    }
    quint64 fraction = 0;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        int places = 0;
        for (++i; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++places) {
            digits = true;
            if (places < 3)
                fraction = fraction * 10 + quint64(text[i].unicode() - '0');
        }
        for (; places < 3; ++places)
            fraction *= 10;
    }
    *isNumber = digits;
    const quint64 ms = whole * 1000 + fraction;
    if (!digits || tooLarge || ms > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return qint64(ms);
}

QString buttonLine(quint32 button, bool down)
{
    const char *name = nameOf(kButtonNames, button);
    if (!name)
        return {};
    return QLatin1String(name) + QLatin1String(down ? kDown : kUp) + QLatin1Char('\n');
}

} // namespace

void eventParser::initializeHIDCodeLUT()
{
    g_tableBuilt.store(true, std::memory_order_release);
}

void eventParser::destroyHIDCodeLUT()
{
    g_tableBuilt.store(false, std::memory_order_release);
}

bool eventParser::hasHIDCodeLUT()
{
    return g_tableBuilt.load(std::memory_order_acquire);
}

QStringList eventParser::parseSequence(const QVariantMap &entry)
{
    const quint8 page = lowByte(entry, item::kPage);
    const quint8 command = lowByte(entry, item::kCommand);
    const quint32 argument = quint32(item::integer(entry, item::kArgument).value_or(0));
    QString line;
    if (page == item::kWaitPage) {
        // Exact milliseconds, so that the line parses back to the same wait.
        line = QString::asprintf("%u.%03u", argument / 1000, argument % 1000) + QLatin1String(kSecondsDelay);
    } else if (page == item::kButtonPage && (command == item::kPress || command == item::kRelease)) {
        line = buttonLine(argument, command == item::kPress);
    } else if (page == item::kKeyboardPage && command == item::kPress) {
        line = QLatin1String(kKeyPress) + getStringWithHID(argument, 0);
    } else if (page == item::kKeyboardPage && command == item::kRelease) {
        line = QLatin1String(kKeyRelease) + getStringWithHID(argument, 0);
    }
    return line.isEmpty() ? QStringList() : QStringList {line};
}

QStringList eventParser::getMessagesArray(const QVariantList &sequence)
{
    QStringList lines;
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        const QVariantMap entry = sequence[i].toMap();
        if (i == 0 && lowByte(entry, item::kPage) == item::kWaitPage
            && item::integer(entry, item::kArgument).value_or(0) == 0)
            continue;
        lines += parseSequence(entry);
    }
    return lines;
}

QString eventParser::getStringWithHID(quint32 usage, quint32 modifier)
{
    const quint8 m = quint8(modifier & 0xff);
    QString text;
    for (int bit = 0; bit < 8; ++bit) {
        if (!(m & (1u << bit)))
            continue;
        if (!text.isEmpty())
            text += QLatin1String(" + ");
        if (const char *name = nameOf(kKeyNames, kFirstModifier + bit))
            text += QLatin1String(name);
    }
    if (usage > 3 && m != 0)
        text += QLatin1String(" + ");
    if (usage >= 4 && usage <= 39)
        text += QLatin1Char(returnASCII(quint8(usage)));
    else if (const char *name = nameOf(kKeyNames, usage))
        text += QLatin1String(name);
    return text;
}

char eventParser::returnASCII(quint8 usage)
{
    if (usage >= 4 && usage <= 29)
        return char('A' + (usage - 4));
    if (usage >= 30 && usage <= 38)
        return char('1' + (usage - 30));
    return usage == 39 ? '0' : '\0';
}

void eventParser::getModifierHID(quint32 modifier, QVariantList &retVal)
{
    for (quint32 bit = 0; bit < 8; ++bit)
        if (modifier & (1u << bit))
            retVal.append(qint64(kFirstModifier + bit));
}

quint32 eventParser::keyUsageOfName(QStringView name)
{
    if (name.size() == 1) {
        const char16_t c = name[0].unicode();
        if (c >= u'A' && c <= u'Z')
            return quint32(c - u'A' + 4);
        if (c >= u'1' && c <= u'9')
            return quint32(c - u'1' + 30);
        if (c == u'0')
            return 39;
    }
    return numberOf(kKeyNames, name);
}

quint32 eventParser::buttonOfName(QStringView name)
{
    return numberOf(kButtonNames, name);
}

QVariantMap eventParser::getEventWithMessageString(const QString &text)
{
    QStringView line(text);
    while (!line.isEmpty() && line.front().isSpace())
        line = line.sliced(1);
    // The lines end in a line feed; a name never ends in white space.
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);

    for (const auto &[prefix, command] : {std::pair {kKeyPress, item::kPress}, std::pair {kKeyRelease, item::kRelease}}) {
        const QLatin1String start(prefix);
        // The prefix's own trailing space may have been trimmed with an
        // empty name; an empty name is no key.
        if (!line.startsWith(start))
            continue;
        const quint32 usage = keyUsageOfName(line.sliced(start.size()));
        if (usage == 0)
            return {};
        return makeItem(item::kKeyboardPage, command, qint64(usage));
    }

    bool isNumber = false;
    const std::optional<qint64> ms = leadingMilliseconds(line, &isNumber);
    if (isNumber)
        return ms ? makeItem(item::kWaitPage, 0, *ms) : QVariantMap();

    for (const auto &[marker, command] : {std::pair {kDown, item::kPress}, std::pair {kUp, item::kRelease}}) {
        const qsizetype at = line.indexOf(QLatin1String(marker));
        if (at < 0)
            continue;
        const quint32 button = buttonOfName(line.first(at));
        if (button == 0)
            return {};
        return makeItem(item::kButtonPage, command, qint64(button));
    }
    return {};
}
