#include "Drivers/QuorvikHid/QvMultimediaFunctions.h"

#include "Drivers/QuorvikHid/QvHidRecords.h"

#include <array>

namespace qv {

namespace {

// Platform special key types.
enum SpecialKeyType : std::int32_t {
    kSoundUp = 0, kSoundDown = 1, kBrightnessUp = 2, kBrightnessDown = 3, kMute = 7,
    kEject = 14, kPlay = 16, kFastForward = 19, kRewind = 20,
};

enum class Action { None, SpecialKey, LatchedKey, KeyCode, NotifyOnRelease, OnTheFlyKey };
enum class Latch { None, Previous, Play, Next };

struct Function
{
    Action action;
    std::int32_t argument; // special key type, key code or notification id
    Latch latch;
};

// Function number -> effect (0 and numbers above 22: nothing).
constexpr std::array<Function, 23> kFunctions = {{
    {Action::None, 0, Latch::None},
    {Action::SpecialKey, kEject, Latch::None},
    {Action::SpecialKey, kMute, Latch::None},
    {Action::SpecialKey, kSoundDown, Latch::None},
    {Action::SpecialKey, kSoundUp, Latch::None},
    {Action::LatchedKey, kRewind, Latch::Previous},
    {Action::LatchedKey, kPlay, Latch::Play},
    {Action::LatchedKey, kPlay, Latch::Play},
    {Action::LatchedKey, kFastForward, Latch::Next},
    {Action::SpecialKey, kBrightnessDown, Latch::None},
    {Action::SpecialKey, kBrightnessUp, Latch::None},
    {Action::KeyCode, 160, Latch::None},
    {Action::KeyCode, 130, Latch::None},
    {Action::NotifyOnRelease, kQvNotifyBrightnessDown, Latch::None},
    {Action::NotifyOnRelease, kQvNotifyBrightnessUp, Latch::None},
    {Action::NotifyOnRelease, kQvNotifyGameModeKey, Latch::None},
    {Action::OnTheFlyKey, 0, Latch::None},
    {Action::NotifyOnRelease, kQvNotifySleep, Latch::None},
    {Action::NotifyOnRelease, kQvNotifyMicVolumeUp, Latch::None},
    {Action::NotifyOnRelease, kQvNotifyMicVolumeDown, Latch::None},
    {Action::NotifyOnRelease, kQvNotifyMuteMic, Latch::None},
    {Action::NotifyOnRelease, kQvNotifyMuteAll, Latch::None},
    {Action::KeyCode, 131, Latch::None},
}};

} // namespace

QvMultimediaFunctions::Effect QvMultimediaFunctions::Resolve(std::int32_t function, std::int32_t state)
{
    if (function < 0 || static_cast<std::size_t>(function) >= kFunctions.size())
        return {};
    const Function &f = kFunctions[static_cast<std::size_t>(function)];
    const bool released = state == kQvStateReleased;
    kernel::IOLockGuard guard(m_lock);
    switch (f.action) {
    case Action::None:
        return {};
    case Action::SpecialKey:
        return {Effect::SpecialKey, f.argument};
    case Action::LatchedKey: {
        bool &latch = f.latch == Latch::Previous ? m_previousLatch : f.latch == Latch::Play ? m_playLatch : m_nextLatch;
        if (released) {
            latch = false;
            return {Effect::SpecialKey, f.argument};
        }
        // A press while the latch is set is auto-repeat.
        if (latch)
            return {};
        latch = true;
        return {Effect::SpecialKey, f.argument};
    }
    case Action::KeyCode:
        return {Effect::KeyCode, f.argument};
    case Action::NotifyOnRelease:
        return released ? Effect{Effect::Notification, f.argument} : Effect{};
    case Action::OnTheFlyKey:
        if (released) {
            m_onTheFlyLatch = false;
            return {Effect::OnTheFlyReleased, 0};
        }
        if (m_onTheFlyLatch)
            return {};
        m_onTheFlyLatch = true;
        return {Effect::OnTheFlyPressed, 0};
    }
    return {};
}

} // namespace qv
