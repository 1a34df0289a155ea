#include "engine/macros/QvOTFLookups.h"

#include <array>
#include <utility>

namespace QvOTFLookups {

namespace {

// Mac key codes of usages 4 to 111.
constexpr qint32 kLetterToKeypad[] = {
    0,   11,  8,   2,   14,  3,   5,   4,   34,  38,  40,  37,  46,  45,  31,  35,  12,  15,
    1,   17,  32,  9,   13,  7,   16,  6,   18,  19,  20,  21,  23,  22,  26,  28,  25,  29,
    36,  53,  51,  48,  49,  27,  24,  33,  30,  42,  42,  41,  39,  50,  43,  47,  44,  57,
    122, 120, 99,  118, 96,  97,  98,  100, 101, 109, 103, 111, 105, 107, 113, 114, 115, 116,
    117, 119, 121, 124, 123, 125, 126, 71,  75,  67,  78,  69,  76,  83,  84,  85,  86,  87,
    88,  89,  91,  92,  82,  65,  10,  110, 127, 81,  105, 107, 113, 106, 64,  79,  80,  90,
};
static_assert(std::size(kLetterToKeypad) == 111 - 4 + 1);

// The remaining usages with a Mac key.
constexpr std::pair<int, qint32> kOtherKeys[] = {
    {117, 114}, {127, 74}, {128, 72}, {129, 73}, {133, 95}, {135, 94}, {137, 93}, {144, 104}, {145, 102},
    {224, 59},  {225, 56}, {226, 58}, {227, 55}, {228, 62}, {229, 60}, {230, 61}, {231, 54},
};

constexpr std::array<qint32, 256> makeHidToMac()
{
    std::array<qint32, 256> table {};
    for (qint32 &entry : table)
        entry = kNoMacKey;
    for (std::size_t i = 0; i < std::size(kLetterToKeypad); ++i)
        table[4 + i] = kLetterToKeypad[i];
    for (const auto &[usage, code] : kOtherKeys)
        table[std::size_t(usage)] = code;
    return table;
}
constexpr std::array<qint32, 256> kHidToMac = makeHidToMac();

struct CommandRow
{
    qint32 type;
    qint32 mouseAction;
};

constexpr std::array<CommandRow, 63> makeCommands()
{
    std::array<CommandRow, 63> rows {};
    for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15, 18, 19, 20, 58, 59, 61, 62})
        rows[std::size_t(c)].type = kTypeMouse;
    rows[10].type = kTypeMacro;
    rows[17].type = kTypeProfile;
    for (int c : {11, 12, 52, 53})
        rows[std::size_t(c)].type = kTypeStage;
    rows[16].type = kTypeKey;
    rows[45].type = kTypeKey;
    rows[46].type = kTypeLaunch;
    rows[50].type = kTypeKeymap;
    rows[49].type = kTypeClutch;
    rows[51].type = kTypeInterdevice;
    rows[57].type = kTypeFunction;
    rows[60].type = kTypeShortcut;
    constexpr std::pair<int, qint32> actions[] = {
        {1, 1},  {2, 2},  {3, 3},  {4, 10}, {5, 11}, {6, 6},   {7, 7},   {9, 9},   {13, 4},
        {14, 5}, {15, 8}, {18, 6}, {19, 7}, {58, 12}, {59, 13}, {61, 14}, {62, 15},
    };
    for (const auto &[command, action] : actions)
        rows[std::size_t(command)].mouseAction = action;
    return rows;
}
constexpr std::array<CommandRow, 63> kCommands = makeCommands();

constexpr qint32 kButtonBits[] = {4, 1, 2, 8, 16, 32, 64, 128};

} // namespace

qint32 getDriverMappingType(qint64 command)
{
    return command >= 1 && command <= 62 ? kCommands[std::size_t(command)].type : kTypeNone;
}

qint32 mapDriverMouseButtonAction(qint64 command)
{
    return command >= 1 && command <= 62 ? kCommands[std::size_t(command)].mouseAction : 0;
}

qint32 hid2Mac(qint64 usage)
{
    return usage >= 0 && usage <= 255 ? kHidToMac[std::size_t(usage)] : kNoMacKey;
}

qint32 mouseUsageToMac(qint64 button)
{
    return button >= 1 && button <= 8 ? kButtonBits[button - 1] : 0;
}

} // namespace QvOTFLookups
