// The keyboard endpoint's special keys: the game-mode and on-the-fly keys,
// the notification chords, the escape and logo keys, and the F-row's
// alternative functions. Report thread, under the report lock (the logo
// key: the consumer endpoint's report thread).

#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "platform/kernel/IOClock.h"

#include <algorithm>

namespace qv {

using namespace kernel;

namespace {

constexpr std::size_t kFirstKeySlot = 2;
constexpr std::int32_t kPageKeyboard = 7;
constexpr std::uint8_t kRightOptionBit = 0x40;

enum Usage : std::uint8_t {
    kF1 = 0x3A,
    kF10 = 0x43,
    kF12 = 0x45,
    kF15Position = 0x48, // the third key after F12
    kEscape = 0x29,
    kDigit1 = 0x1E,
    kDigit0 = 0x27,
    kF13 = 0x68,
    kF21 = 0x70,
    kF22 = 0x71,
    kF23 = 0x72,
    kF24 = 0x73,
    kLang3 = 0x92,
    kRightControl = 228,
    kRightOption = 230,
};

// The four-key code of F21-F24.
enum ChordKey : std::uint8_t { kC21 = 1, kC22 = 2, kC23 = 4, kC24 = 8 };

struct Chord
{
    std::uint32_t bit;
    std::uint8_t keys; // exactly these of F21-F24
    bool lang3;        // LANG3 held as well
    std::int32_t kind, usage, value, argument, state;
};

// In the order they are matched.
constexpr Chord kChords[] = {
    {0x1, kC23, false, 5, kF23, 0, 0, kQvStatePressed},
    {0x2, kC24, true, 1, 0, 6, 0, kQvStatePressed},
    {0x4, kC21 | kC22 | kC23 | kC24, true, 1, 0, 7, 0, kQvStatePressed},
    {0x8, kC23 | kC24, false, 4, 0, 3, 1, kQvStateReleased},
    {0x10, kC22 | kC24, false, 4, 0, 3, 2, kQvStateReleased},
    {0x20, kC22 | kC23, false, 4, 0, 3, 3, kQvStateReleased},
    {0x40, kC21 | kC24, false, 4, 0, 3, 4, kQvStateReleased},
    {0x80, kC21 | kC23, false, 4, 0, 3, 5, kQvStateReleased},
    {0x100, kC22 | kC23 | kC24, false, 3, kF22, 3, 1, kQvStateReleased},
    {0x200, kC21 | kC23 | kC24, false, 3, kF21, 3, 2, kQvStateReleased},
    {0x400, kC21 | kC22, false, 3, kF21, 3, 3, kQvStateReleased},
    {0x800, kC21 | kC22 | kC24, false, 3, kF21, 3, 4, kQvStateReleased},
    {0x1000, kC21 | kC22 | kC23, false, 3, kF21, 3, 5, kQvStateReleased},
    {0x2000, kC21, false, 3, kF21, 3, 6, kQvStateReleased},
    {0x4000, kC22, false, 3, kF22, 3, 7, kQvStateReleased},
    {0x8000, kC23, false, 3, kF23, 3, 8, kQvStateReleased},
};

// What each F-row key does, F1 to F12.
struct FunctionKey
{
    enum Kind { SpecialKey, KeyCode, NotifyOnPress } kind;
    std::int32_t value; // special key type, key code or notification id
};
constexpr FunctionKey kFunctionKeys[12] = {
    {FunctionKey::SpecialKey, 3},                        // brightness down
    {FunctionKey::SpecialKey, 2},                        // brightness up
    {FunctionKey::KeyCode, 160},                         // a key the engine posts
    {FunctionKey::KeyCode, 130},                         // a key the engine posts
    {FunctionKey::NotifyOnPress, kQvNotifyBrightnessDown}, // the device's own
    {FunctionKey::NotifyOnPress, kQvNotifyBrightnessUp},   // the device's own
    {FunctionKey::SpecialKey, 20},                       // rewind
    {FunctionKey::SpecialKey, 16},                       // play
    {FunctionKey::SpecialKey, 19},                       // fast forward
    {FunctionKey::SpecialKey, 7},                        // mute
    {FunctionKey::SpecialKey, 1},                        // sound down
    {FunctionKey::SpecialKey, 0},                        // sound up
};

bool Holds(const KbdReport &report, std::uint8_t usage)
{
    return std::find(report.begin() + kFirstKeySlot, report.end(), usage) != report.end();
}

void Remove(KbdReport &report, std::uint8_t usage)
{
    auto slot = std::find(report.begin() + kFirstKeySlot, report.end(), usage);
    if (slot != report.end())
        *slot = 0;
}

std::int32_t StateOf(bool pressed)
{
    return pressed ? kQvStatePressed : kQvStateReleased;
}

// The key codes that the engine posts as keys.
constexpr bool IsPostedKeyCode(std::int32_t code)
{
    return code == 130 || code == 131 || code == 160;
}

} // namespace

void QvKeyboard::Withhold(KbdReport &report, std::uint8_t usage)
{
    auto slot = std::find(report.begin() + kFirstKeySlot, report.end(), usage);
    if (slot == report.end())
        return;
    *slot = 0;
    auto free = std::find(m_withheld.begin() + kFirstKeySlot, m_withheld.end(), std::uint8_t{0});
    if (free != m_withheld.end() && !Holds(m_withheld, usage))
        *free = usage;
}

void QvKeyboard::CheckGameModePressed(const KbdReport &old, KbdReport &report)
{
    if (!Holds(report, kF24) || !Holds(report, kF13) || (Holds(old, kF24) && Holds(old, kF13)))
        return;
    if (m_device)
        m_device->QueueNotification(kQvNotifyGameModeKey);
    Remove(report, kF24);
    Remove(report, kF13);
}

void QvKeyboard::CheckMacroPressed(const KbdReport &old, KbdReport &report)
{
    const bool now = Holds(report, kF24) && (report[0] & kRightOptionBit);
    const bool before = Holds(old, kF24) && (old[0] & kRightOptionBit);
    if (now && !before) {
        if (m_device)
            m_device->QueueNotification(kQvNotifyOTFMacroPressed);
        Remove(report, kF24);
        report[0] &= std::uint8_t(~kRightOptionBit);
        m_macroPressed = true;
        m_macroKeyPress = true;
    } else if (m_macroKeyPress) {
        if (m_device)
            m_device->QueueNotification(kQvNotifyOTFMacroReleased);
        m_macroKeyPress = false;
    }
}

void QvKeyboard::QueueChordEvent(std::int32_t kind, std::int32_t usage, std::int32_t value, std::int32_t argument,
                                 std::int32_t state)
{
    Mapping mapping{};
    mapping.kind = kind;
    mapping.sourceUsagePage = kPageKeyboard;
    mapping.sourceUsage = usage;
    mapping.sourceMacKeyCode = kQvNoMacKeyCode;
    mapping.value = value;
    mapping.argument = argument;
    QueueMappingEvent(kDrvCmdMappingEvent, mapping, kQvNoMacKeyCode, state);
}

void QvKeyboard::ProcessNotificationKeys(std::uint32_t mask, KbdReport &report)
{
    const std::uint8_t keys = std::uint8_t((Holds(report, kF21) ? kC21 : 0) | (Holds(report, kF22) ? kC22 : 0) |
                                           (Holds(report, kF23) ? kC23 : 0) | (Holds(report, kF24) ? kC24 : 0));
    const bool lang3 = Holds(report, kLang3);
    std::uint8_t matchedKeys = 0;
    bool matchedLang3 = false;
    KbdReport extra{}; // digits and F-keys of matched chords
    std::size_t extraCount = kFirstKeySlot;

    auto match = [&](const Chord &chord) {
        if (!(mask & chord.bit) || keys != chord.keys || (chord.lang3 && !lang3))
            return;
        QueueChordEvent(chord.kind, chord.usage, chord.value, chord.argument, chord.state);
        matchedKeys |= chord.keys;
        matchedLang3 = matchedLang3 || chord.lang3;
    };
    match(kChords[0]);
    if (mask & kCapabilityLang3) {
        if (lang3 != m_lang3Held)
            QueueChordEvent(1, 0, 8, 0, StateOf(lang3));
        m_lang3Held = lang3;
        matchedLang3 = matchedLang3 || lang3;
    }
    for (std::size_t i = 1; i < std::size(kChords); ++i)
        match(kChords[i]);

    // The first listed key held picks the profile.
    auto pickFirst = [&](std::uint8_t first, std::uint8_t last) -> int {
        for (std::uint8_t usage = first; usage <= last; ++usage) {
            if (Holds(report, usage))
                return usage - first;
        }
        return -1;
    };
    if ((mask & kCapabilityDigitProfiles) && (keys & (kC21 | kC22 | kC23)) == 0 &&
        ((keys & kC24) || IsFnPressed())) {
        if (const int position = pickFirst(kDigit1, kDigit0); position >= 0) {
            QueueChordEvent(3, kF24, 3, position, kQvStateReleased);
            matchedKeys |= keys & kC24;
            extra[extraCount++] = std::uint8_t(kDigit1 + position);
        }
    }
    if ((mask & kCapabilityLogoProfiles) && IsLogoPressed()) {
        if (const int position = pickFirst(kF1, kF10); position >= 0) {
            QueueChordEvent(3, kF24, 3, position, kQvStateReleased);
            extra[extraCount++] = std::uint8_t(kF1 + position);
        }
    }

    constexpr std::pair<ChordKey, Usage> kCode[] = {{kC21, kF21}, {kC22, kF22}, {kC23, kF23}, {kC24, kF24}};
    for (const auto &[bit, usage] : kCode) {
        if (matchedKeys & bit)
            Withhold(report, usage);
    }
    if (matchedLang3)
        Withhold(report, kLang3);
    for (std::size_t i = kFirstKeySlot; i < extraCount; ++i)
        Withhold(report, extra[i]);
}

void QvKeyboard::CheckEscapeMacroPressed(const KbdReport &savedOutput, const KbdReport &merged)
{
    if (!Holds(merged, kEscape) || Holds(savedOutput, kEscape))
        return;
    if (m_device)
        m_device->QueueNotification(kQvNotifyOTFCancelled);
    m_macroPressed = false;
}

void QvKeyboard::SetLogoPressed(bool pressed)
{
    const bool was = m_logoPressed.exchange(pressed);
    if (was && !pressed && m_device)
        m_device->QueueNotification(kQvNotifyLogoKey);
}

// --- the F-row ----------------------------------------------------------------

bool QvKeyboard::IsFunctionRowUsage(std::uint32_t usage) const
{
    const std::uint32_t caps = Capabilities();
    if (!(caps & kCapabilityFunctionRow))
        return false;
    const std::uint32_t last = (caps & kCapabilityFnMultimedia) ? kF15Position : kF12;
    return usage >= kF1 && usage <= last;
}

bool QvKeyboard::IsSpecialFunctionRowKey() const
{
    const bool gameMode = m_device && m_device->GameMode();
    return gameMode == IsFnPressed();
}

bool QvKeyboard::ApplyFunctionRowRule(std::uint32_t usage, bool pressed)
{
    if (!IsFunctionRowUsage(usage) || !IsSpecialFunctionRowKey())
        return false;
    const std::int32_t state = StateOf(pressed);
    const std::uint64_t time = IOUptimeNanoseconds();
    std::int32_t keyCode = std::int32_t(usage);
    bool answered = false;
    if (Capabilities() & kCapabilityFnMultimedia) {
        answered = m_device && m_device->HandleFMultimediaKey(&keyCode, state, time);
    } else {
        std::uint32_t code = usage;
        answered = HandleFunctionKey(code, state, time);
        keyCode = std::int32_t(code);
    }
    if (answered && IsPostedKeyCode(keyCode))
        QueueKeyCodeEvent(keyCode, pressed);
    return true;
}

bool QvKeyboard::HandleFunctionKey(std::uint32_t &usage, std::int32_t state, std::uint64_t time)
{
    if (usage < kF1 || usage > kF12)
        return false;
    const FunctionKey &key = kFunctionKeys[usage - kF1];
    switch (key.kind) {
    case FunctionKey::SpecialKey:
        QueueSpecialKeyEvent(state, key.value, time);
        return false;
    case FunctionKey::KeyCode:
        usage = std::uint32_t(key.value);
        return true;
    case FunctionKey::NotifyOnPress:
        if (state == kQvStatePressed && m_device)
            m_device->QueueNotification(key.value);
        return false;
    }
    return false;
}

bool QvKeyboard::ApplyFnModifierRule(std::uint32_t usage, bool pressed)
{
    constexpr std::uint32_t both = kCapabilityFunctionRow | kCapabilityFnMultimedia;
    if ((Capabilities() & both) != both || (usage != kRightControl && usage != kRightOption))
        return false;
    if (pressed ? !IsFnPressed() : !specialkeypressed)
        return false;
    specialkeypressed = pressed;
    std::int32_t keyCode = std::int32_t(usage);
    if (m_device && m_device->HandleFMultimediaKey(&keyCode, StateOf(pressed), IOUptimeNanoseconds()) &&
        IsPostedKeyCode(keyCode))
        QueueKeyCodeEvent(keyCode, pressed);
    return true;
}

void QvKeyboard::QueueKeyCodeEvent(std::int32_t keyCode, bool pressed)
{
    // The engine posts the key.
    Mapping mapping{};
    mapping.kind = 16;
    mapping.value = keyCode;
    mapping.sourceMacKeyCode = keyCode;
    mapping.playMode = pressed ? 1 : 0;
    QueueMappingEvent(kDrvCmdMouseMappingEvent, mapping, keyCode, StateOf(pressed));
}

void QvKeyboard::QueueSpecialKeyEvent(std::int32_t state, std::int32_t type, std::uint64_t time)
{
    if (!m_device)
        return;
    auto event = MakeDrvCmd<DrvCmdSpecialKey>(kDrvCmdSpecialKey);
    event.key = 0xFFFF;
    event.state = state;
    event.specialKeyType = type;
    event.time = time;
    m_device->QueueEvent(event);
}

} // namespace qv
