#pragma once
// Posts synthetic key, modifier, media-key, mouse-button and scroll events
// into the system's input stream through the platform's synthetic input
// device, as if they came from a device. Key codes are the suite's virtual
// key codes; modifier flags on a key-down press the modifier keys with the
// key, and the key-up releases them again. Each key-assignment runtime owns
// one and hands it to its shortcut table; it runs on the runtime's
// driver-communication thread (calls are serialised all the same).

#include "platform/input/SyntheticInput.h"

#include <QtGlobal>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class QvEventPost
{
public:
    // The result of a key, type or button without a system input code.
    static constexpr int kUnknownKey = 22;

    // Over the process's synthetic input device, opened on the first post
    // (creating the object touches no device).
    QvEventPost();
    explicit QvEventPost(std::shared_ptr<qv::input::SyntheticInput> hidsys);

    // 0 when the input device is open, 5 when it cannot be.
    [[nodiscard]] int findHIDSystem();
    [[nodiscard]] qint32 currFlagState() const { return shiftState + cmdState; }

    [[nodiscard]] int postNULLEvent();
    // The modifier key is now up (the flag state holds no modifiers).
    [[nodiscard]] int postModifierKeyCodeEvent(quint16 keyCode);
    // Key-down when down is 1, key-up otherwise; a repeat marks a held key.
    [[nodiscard]] int postKeyCodeEvent(quint16 keyCode, quint8 down, quint16 repeat);
    [[nodiscard]] int postKeyCodeEvent(quint16 keyCode, quint8 down, quint16 repeat, quint32 flags);
    [[nodiscard]] int postSystemDefineEvent(quint8 keyType, quint8 down);
    // Buttons from 0: left, right, middle, then the others.
    [[nodiscard]] int postMouseButtonEvent(quint8 button, quint8 down);
    [[nodiscard]] int postScrollWheelEvent(qint16 dy, qint16 dx);

    // Tests: as if no null event had been posted yet in this process.
    static void forgetLastNullEvent();

private:
    [[nodiscard]] std::shared_ptr<qv::input::SyntheticInput> input();
    [[nodiscard]] int post(const std::vector<qv::input::SyntheticInputEvent> &events);

    std::mutex _lock;
    std::shared_ptr<qv::input::SyntheticInput> hidsys;
    bool _useSharedDevice = false;
    qint32 shiftState = 0;
    qint32 cmdState = 0;
    // The modifier keys pressed with each key that is down.
    std::map<quint16, std::vector<quint16>> _heldModifiers;
};
