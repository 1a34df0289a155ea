#include "platform/input/MacKeyCodes.h"

#include <linux/input-event-codes.h>

#include <QString>

#include <array>
#include <iterator>
#include <utility>

namespace qv::input {

namespace {

// Virtual key code -> kernel key. Command is the Super key and Option Alt;
// the keys of the print-screen block (F13 to F15 on the suite's key table)
// post the print-screen block here, as PC keyboards have it.
constexpr std::pair<quint16, quint16> kMacKeys[] = {
    {0, KEY_A},          {1, KEY_S},           {2, KEY_D},          {3, KEY_F},           {4, KEY_H},
    {5, KEY_G},          {6, KEY_Z},           {7, KEY_X},          {8, KEY_C},           {9, KEY_V},
    {10, KEY_102ND},     {11, KEY_B},          {12, KEY_Q},         {13, KEY_W},          {14, KEY_E},
    {15, KEY_R},         {16, KEY_Y},          {17, KEY_T},         {18, KEY_1},          {19, KEY_2},
    {20, KEY_3},         {21, KEY_4},          {22, KEY_6},         {23, KEY_5},          {24, KEY_EQUAL},
    {25, KEY_9},         {26, KEY_7},          {27, KEY_MINUS},     {28, KEY_8},          {29, KEY_0},
    {30, KEY_RIGHTBRACE}, {31, KEY_O},         {32, KEY_U},         {33, KEY_LEFTBRACE},  {34, KEY_I},
    {35, KEY_P},         {36, KEY_ENTER},      {37, KEY_L},         {38, KEY_J},          {39, KEY_APOSTROPHE},
    {40, KEY_K},         {41, KEY_SEMICOLON},  {42, KEY_BACKSLASH}, {43, KEY_COMMA},      {44, KEY_SLASH},
    {45, KEY_N},         {46, KEY_M},          {47, KEY_DOT},       {48, KEY_TAB},        {49, KEY_SPACE},
    {50, KEY_GRAVE},     {51, KEY_BACKSPACE},  {53, KEY_ESC},       {54, KEY_RIGHTMETA},  {55, KEY_LEFTMETA},
    {56, KEY_LEFTSHIFT}, {57, KEY_CAPSLOCK},   {58, KEY_LEFTALT},   {59, KEY_LEFTCTRL},   {60, KEY_RIGHTSHIFT},
    {61, KEY_RIGHTALT},  {62, KEY_RIGHTCTRL},  {63, KEY_FN},        {64, KEY_F17},        {65, KEY_KPDOT},
    {67, KEY_KPASTERISK}, {69, KEY_KPPLUS},    {71, KEY_NUMLOCK},   {72, KEY_VOLUMEUP},   {73, KEY_VOLUMEDOWN},
    {74, KEY_MUTE},      {75, KEY_KPSLASH},    {76, KEY_KPENTER},   {78, KEY_KPMINUS},    {79, KEY_F18},
    {80, KEY_F19},       {81, KEY_KPEQUAL},    {82, KEY_KP0},       {83, KEY_KP1},        {84, KEY_KP2},
    {85, KEY_KP3},       {86, KEY_KP4},        {87, KEY_KP5},       {88, KEY_KP6},        {89, KEY_KP7},
    {90, KEY_F20},       {91, KEY_KP8},        {92, KEY_KP9},       {93, KEY_YEN},        {94, KEY_RO},
    {95, KEY_KPCOMMA},   {96, KEY_F5},         {97, KEY_F6},        {98, KEY_F7},         {99, KEY_F3},
    {100, KEY_F8},       {101, KEY_F9},        {102, KEY_HANJA},    {103, KEY_F11},       {104, KEY_HANGEUL},
    {105, KEY_SYSRQ},    {106, KEY_F16},       {107, KEY_SCROLLLOCK}, {109, KEY_F10},     {110, KEY_COMPOSE},
    {111, KEY_F12},      {113, KEY_PAUSE},     {114, KEY_INSERT},   {115, KEY_HOME},      {116, KEY_PAGEUP},
    {117, KEY_DELETE},   {118, KEY_F4},        {119, KEY_END},      {120, KEY_F2},        {121, KEY_PAGEDOWN},
    {122, KEY_F1},       {123, KEY_LEFT},      {124, KEY_RIGHT},    {125, KEY_DOWN},      {126, KEY_UP},
    {127, KEY_POWER},
};

constexpr std::array<quint16, 128> makeMacToLinux()
{
    std::array<quint16, 128> table {};
    for (const auto &[mac, key] : kMacKeys)
        table[mac] = key;
    return table;
}
constexpr std::array<quint16, 128> kMacToLinux = makeMacToLinux();

// Media and special key types.
constexpr std::pair<quint8, quint16> kSystemKeys[] = {
    {0, KEY_VOLUMEUP},        {1, KEY_VOLUMEDOWN},      {2, KEY_BRIGHTNESSUP},   {3, KEY_BRIGHTNESSDOWN},
    {4, KEY_CAPSLOCK},        {5, KEY_HELP},            {6, KEY_POWER},          {7, KEY_MUTE},
    {10, KEY_NUMLOCK},        {14, KEY_EJECTCD},        {15, KEY_SWITCHVIDEOMODE}, {16, KEY_PLAYPAUSE},
    {17, KEY_NEXTSONG},       {18, KEY_PREVIOUSSONG},   {19, KEY_FASTFORWARD},   {20, KEY_REWIND},
    {21, KEY_KBDILLUMUP},     {22, KEY_KBDILLUMDOWN},   {23, KEY_KBDILLUMTOGGLE},
};

constexpr quint16 kButtons[] = {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_SIDE, BTN_EXTRA, BTN_FORWARD, BTN_BACK, BTN_TASK};

struct KeyName
{
    const char *name;
    quint16 key;
};

// Names beyond single letters and digits, F1 to F24 and the virtual key
// table's own keys.
constexpr KeyName kKeyNames[] = {
    {"Left", KEY_LEFT},         {"Right", KEY_RIGHT},          {"Up", KEY_UP},
    {"Down", KEY_DOWN},         {"Page_Up", KEY_PAGEUP},       {"PgUp", KEY_PAGEUP},
    {"Prior", KEY_PAGEUP},      {"Page_Down", KEY_PAGEDOWN},   {"PgDown", KEY_PAGEDOWN},
    {"Next", KEY_PAGEDOWN},     {"Home", KEY_HOME},            {"End", KEY_END},
    {"Print", KEY_SYSRQ},       {"SysReq", KEY_SYSRQ},         {"Tab", KEY_TAB},
    {"space", KEY_SPACE},       {"Return", KEY_ENTER},         {"Enter", KEY_ENTER},
    {"Escape", KEY_ESC},        {"Esc", KEY_ESC},              {"Delete", KEY_DELETE},
    {"Del", KEY_DELETE},        {"BackSpace", KEY_BACKSPACE},  {"Insert", KEY_INSERT},
    {"Ins", KEY_INSERT},        {"minus", KEY_MINUS},          {"-", KEY_MINUS},
    {"equal", KEY_EQUAL},       {"=", KEY_EQUAL},              {"bracketleft", KEY_LEFTBRACE},
    {"[", KEY_LEFTBRACE},       {"bracketright", KEY_RIGHTBRACE}, {"]", KEY_RIGHTBRACE},
    {"semicolon", KEY_SEMICOLON}, {";", KEY_SEMICOLON},        {"apostrophe", KEY_APOSTROPHE},
    {"'", KEY_APOSTROPHE},      {"grave", KEY_GRAVE},          {"`", KEY_GRAVE},
    {"backslash", KEY_BACKSLASH}, {"\\", KEY_BACKSLASH},       {"comma", KEY_COMMA},
    {",", KEY_COMMA},           {"period", KEY_DOT},           {".", KEY_DOT},
    {"slash", KEY_SLASH},       {"/", KEY_SLASH},              {"Pause", KEY_PAUSE},
    {"Scroll_Lock", KEY_SCROLLLOCK}, {"ScrollLock", KEY_SCROLLLOCK}, {"Menu", KEY_COMPOSE},
};

constexpr quint16 kLetters[] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I,
                                KEY_J, KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R,
                                KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
constexpr quint16 kDigits[] = {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
constexpr quint16 kFunctionKeys[] = {KEY_F1,  KEY_F2,  KEY_F3,  KEY_F4,  KEY_F5,  KEY_F6,  KEY_F7,  KEY_F8,
                                     KEY_F9,  KEY_F10, KEY_F11, KEY_F12, KEY_F13, KEY_F14, KEY_F15, KEY_F16,
                                     KEY_F17, KEY_F18, KEY_F19, KEY_F20, KEY_F21, KEY_F22, KEY_F23, KEY_F24};

} // namespace

quint16 linuxKeyOfMacKeyCode(quint16 macKeyCode)
{
    return macKeyCode < kMacToLinux.size() ? kMacToLinux[macKeyCode] : 0;
}

std::optional<quint16> macKeyCodeOfLinuxKey(quint16 linuxKey)
{
    if (linuxKey == 0)
        return std::nullopt;
    for (const auto &[mac, key] : kMacKeys) {
        if (key == linuxKey)
            return mac;
    }
    return std::nullopt;
}

quint16 linuxKeyOfSystemKeyType(quint8 keyType)
{
    for (const auto &[type, key] : kSystemKeys) {
        if (type == keyType)
            return key;
    }
    return 0;
}

quint16 linuxButtonOfMouseButton(quint8 button)
{
    return button < std::size(kButtons) ? kButtons[button] : 0;
}

quint16 linuxKeyOfKeyName(QStringView name)
{
    if (name.size() == 1) {
        const char16_t c = QChar::toLower(name.at(0).unicode());
        if (c >= u'a' && c <= u'z')
            return kLetters[c - u'a'];
        if (c >= u'0' && c <= u'9')
            return kDigits[c - u'0'];
    }
    if (name.size() >= 2 && name.size() <= 3 && (name.at(0) == u'F' || name.at(0) == u'f')) {
        bool ok = false;
        const int number = name.mid(1).toInt(&ok);
        if (ok && number >= 1 && number <= int(std::size(kFunctionKeys)))
            return kFunctionKeys[number - 1];
    }
    for (const KeyName &entry : kKeyNames) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.key;
    }
    return 0;
}

} // namespace qv::input
