#include "engine/macros/QvEventPost.h"

#include "platform/foundation/Clock.h"
#include "platform/input/MacKeyCodes.h"
#include "platform/input/UinputSyntheticInput.h"

#include <linux/input-event-codes.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <utility>

namespace {

using qv::input::SyntheticInputEvent;

constexpr auto kNullEventInterval = std::chrono::seconds(10);
constexpr quint8 kPlayKey = 16;
constexpr quint8 kFastKey = 19;
constexpr quint8 kRewindKey = 20;

// The modifier keys of the flag bits, in the order they are pressed.
constexpr std::pair<quint32, quint16> kFlagKeys[] = {
    {qv::input::kControlFlag, KEY_LEFTCTRL},
    {qv::input::kOptionFlag, KEY_LEFTALT},
    {qv::input::kShiftFlag, KEY_LEFTSHIFT},
    {qv::input::kCommandFlag, KEY_LEFTMETA},
};

// Whole seconds of the clock at the last null event; one value for the
// process.
constexpr qint64 kNever = std::numeric_limits<qint64>::min();
std::atomic<qint64> lastNullEvent {kNever};

qint64 nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(qv::Clock::currentNow().time_since_epoch()).count();
}

} // namespace

QvEventPost::QvEventPost() : _useSharedDevice(true) {}

QvEventPost::QvEventPost(std::shared_ptr<qv::input::SyntheticInput> input) : hidsys(std::move(input)) {}

void QvEventPost::forgetLastNullEvent()
{
    lastNullEvent = kNever;
}

std::shared_ptr<qv::input::SyntheticInput> QvEventPost::input()
{
    std::lock_guard guard(_lock);
    if (!hidsys && _useSharedDevice) {
        hidsys = qv::input::UinputSyntheticInput::shared();
        _useSharedDevice = false;
    }
    return hidsys;
}

int QvEventPost::findHIDSystem()
{
    const std::shared_ptr<qv::input::SyntheticInput> device = input();
    return device && device->isOpen() ? 0 : qv::input::SyntheticInput::kNoDevice;
}

int QvEventPost::post(const std::vector<SyntheticInputEvent> &events)
{
    const std::shared_ptr<qv::input::SyntheticInput> device = input();
    if (!device)
        return qv::input::SyntheticInput::kNoDevice;
    return device->post(events);
}

int QvEventPost::postNULLEvent()
{
    return post({});
}

int QvEventPost::postModifierKeyCodeEvent(quint16 keyCode)
{
    const quint16 key = qv::input::linuxKeyOfMacKeyCode(keyCode);
    if (!key)
        return kUnknownKey;
    return post({{EV_KEY, key, 0}});
}

int QvEventPost::postKeyCodeEvent(quint16 keyCode, quint8 down, quint16 repeat)
{
    return postKeyCodeEvent(keyCode, down, repeat, quint32(currFlagState()));
}

int QvEventPost::postKeyCodeEvent(quint16 keyCode, quint8 down, quint16 repeat, quint32 flags)
{
    const quint16 key = qv::input::linuxKeyOfMacKeyCode(keyCode);
    if (!key)
        return kUnknownKey;
    std::vector<SyntheticInputEvent> modifiers;
    if (down == 1) {
        std::lock_guard guard(_lock);
        if (!_heldModifiers.contains(key)) {
            std::vector<quint16> &held = _heldModifiers[key];
            for (const auto &[flag, modifier] : kFlagKeys) {
                if ((flags & flag) && modifier != key) {
                    held.push_back(modifier);
                    modifiers.push_back({EV_KEY, modifier, 1});
                }
            }
        }
    }
    if (!modifiers.empty()) {
        if (const int result = post(modifiers))
            return result;
    }
    const qint32 value = down == 1 ? (repeat ? 2 : 1) : 0;
    const int result = post({{EV_KEY, key, value}});
    if (down == 1)
        return result;
    std::vector<quint16> held;
    {
        std::lock_guard guard(_lock);
        const auto it = _heldModifiers.find(key);
        if (it != _heldModifiers.end()) {
            held = std::move(it->second);
            _heldModifiers.erase(it);
        }
    }
    if (held.empty())
        return result;
    std::vector<SyntheticInputEvent> releases;
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        releases.push_back({EV_KEY, *it, 0});
    const int released = post(releases);
    return result ? result : released;
}

int QvEventPost::postSystemDefineEvent(quint8 keyType, quint8 down)
{
    const quint16 key = qv::input::linuxKeyOfSystemKeyType(keyType);
    const int result = key ? post({{EV_KEY, key, down ? 1 : 0}}) : kUnknownKey;
    if (keyType == kPlayKey || keyType == kFastKey || keyType == kRewindKey) {
        const qint64 now = nowSeconds();
        const qint64 last = lastNullEvent.load();
        if (last == kNever || now - last >= kNullEventInterval.count()) {
            (void)postNULLEvent();
            lastNullEvent = now;
        }
    }
    return result;
}

int QvEventPost::postMouseButtonEvent(quint8 button, quint8 down)
{
    const quint16 code = qv::input::linuxButtonOfMouseButton(button);
    if (!code)
        return kUnknownKey;
    return post({{EV_KEY, code, down == 1 ? 1 : 0}});
}

int QvEventPost::postScrollWheelEvent(qint16 dy, qint16 dx)
{
    std::vector<SyntheticInputEvent> events;
    if (dy != 0)
        events.push_back({EV_REL, REL_WHEEL, dy});
    // A positive horizontal step scrolls to the left; the kernel's wheel
    // counts to the right.
    if (dx != 0)
        events.push_back({EV_REL, REL_HWHEEL, -qint32(dx)});
    return post(events);
}
