#include "Drivers/QuorvikHid/QvKeyCodes.h"

#include "Drivers/QuorvikHid/QvHidRecords.h"

#include <algorithm>
#include <initializer_list>

namespace qv {

namespace {

constexpr std::array<std::int32_t, 256> MakeKeyMap()
{
    std::array<std::int32_t, 256> map{};
    for (auto &code : map)
        code = kQvNoMacKeyCode;
    auto put = [&map](std::size_t first, std::initializer_list<std::int32_t> codes) {
        for (std::int32_t code : codes)
            map[first++] = code;
    };
    // Letters a-z.
    put(0x04, {0, 11, 8, 2, 14, 3, 5, 4, 34, 38, 40, 37, 46, 45, 31, 35, 12, 15, 1, 17, 32, 9, 13, 7, 16, 6});
    // Digits 1-9, 0.
    put(0x1E, {18, 19, 20, 21, 23, 22, 26, 28, 25, 29});
    // Return, escape, delete, tab, space, - = [ ] \ non-US# ; ' ` , . / caps lock.
    put(0x28, {36, 53, 51, 48, 49, 27, 24, 33, 30, 42, 42, 41, 39, 50, 43, 47, 44, 57});
    // F1-F12.
    put(0x3A, {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111});
    // Print screen, scroll lock, pause (F13-F15), insert, home, page up,
    // forward delete, end, page down, right, left, down, up.
    put(0x46, {105, 107, 113, 114, 115, 116, 117, 119, 121, 124, 123, 125, 126});
    // Keypad: clear, / * - + enter, 1-9, 0, point.
    put(0x53, {71, 75, 67, 78, 69, 76, 83, 84, 85, 86, 87, 88, 89, 91, 92, 82, 65});
    // Non-US backslash, application, power, keypad equals, F13-F20.
    put(0x64, {10, 110, 127, 81, 105, 107, 113, 106, 64, 79, 80, 90});
    put(0x75, {114});
    put(0x7F, {74, 72, 73});
    put(0x85, {95});
    put(0x87, {94});
    put(0x89, {93});
    put(0x90, {104, 102});
    // Modifiers.
    put(0xE0, {59, 56, 58, 55, 62, 60, 61, 54});
    return map;
}

struct CombinedModifier
{
    std::uint32_t usage;
    std::uint32_t bits;
};

constexpr CombinedModifier kCombinedModifiers[] = {
    {449, 0x01 | 0x02},
    {450, 0x01 | 0x04},
    {451, 0x02 | 0x04},
    {675, 0x01 | 0x02 | 0x04},
};

} // namespace

const std::array<std::int32_t, 256> HidKey_2_Mac_Map = MakeKeyMap();

std::int32_t Hid2Mac(std::uint32_t usage)
{
    return usage < HidKey_2_Mac_Map.size() ? HidKey_2_Mac_Map[usage] : kQvNoMacKeyCode;
}

std::uint32_t QvModifierBitsToFlags(std::uint32_t bits)
{
    std::uint32_t flags = 0;
    if (bits & 0x11)
        flags |= kQvFlagControl;
    if (bits & 0x22)
        flags |= kQvFlagShift;
    if (bits & 0x44)
        flags |= kQvFlagOption;
    if (bits & 0x88)
        flags |= kQvFlagCommand;
    return flags;
}

void UpdateModifier(std::uint32_t bits, std::int32_t state, std::uint32_t &out, std::uint32_t &eventFlags)
{
    bits &= 0xFF;
    if (bits == 0)
        return;
    out |= bits;
    const std::uint32_t flags = QvModifierBitsToFlags(bits);
    if (state == kQvStatePressed)
        eventFlags |= flags;
    else
        eventFlags &= ~flags;
}

bool UpdateModifierWithKey(std::uint32_t usage, std::int32_t state, std::uint32_t &out, std::uint32_t &eventFlags)
{
    if (QvIsModifierUsage(usage)) {
        UpdateModifier(1u << (usage - kQvUsageFirstModifier), state, out, eventFlags);
        return true;
    }
    for (const CombinedModifier &combined : kCombinedModifiers) {
        if (combined.usage == usage) {
            UpdateModifier(combined.bits, state, out, eventFlags);
            return true;
        }
    }
    return false;
}

KbdReport MergeReports(const KbdReport &a, const KbdReport &b)
{
    KbdReport merged = a;
    merged[0] = a[0] | b[0];
    merged[1] = a[1] | b[1];
    for (std::size_t i = 2; i < b.size(); ++i) {
        const std::uint8_t key = b[i];
        if (key == 0 || std::find(merged.begin() + 2, merged.end(), key) != merged.end())
            continue;
        auto freeSlot = std::find(merged.begin() + 2, merged.end(), std::uint8_t{0});
        if (freeSlot != merged.end())
            *freeSlot = key;
    }
    return merged;
}

} // namespace qv
