#pragma once
// The system's keyboard service of a HID interface: it turns key
// transitions into key events and hands them to its event callbacks, which
// another driver may replace. Also the base of keyboard endpoints.

#include "platform/kernel/IOService.h"

#include <atomic>
#include <cstdint>

namespace qv::kernel {

class IOHIKeyboard : public IOService
{
    QV_KERNEL_CLASS(IOHIKeyboard, IOService)
public:
    using KeyboardEventAction = void (*)(OSObject *target, unsigned eventType, unsigned flags, unsigned key,
                                         unsigned charCode, unsigned charSet, unsigned origCharCode,
                                         unsigned origCharSet, unsigned keyboardType, bool repeat,
                                         std::uint64_t timeStamp, OSObject *sender, void *refcon);
    using KeyboardSpecialEventAction = void (*)(OSObject *target, unsigned eventType, unsigned flags,
                                                unsigned key, unsigned flavor, std::uint64_t guid, bool repeat,
                                                std::uint64_t timeStamp, OSObject *sender, void *refcon);

    KeyboardEventAction keyboardEventAction() const { return m_keyboardEventAction.load(); }
    void setKeyboardEventAction(KeyboardEventAction action) { m_keyboardEventAction = action; }
    KeyboardSpecialEventAction keyboardSpecialEventAction() const { return m_keyboardSpecialEventAction.load(); }
    void setKeyboardSpecialEventAction(KeyboardSpecialEventAction action) { m_keyboardSpecialEventAction = action; }
    OSObject *eventTarget() const { return m_eventTarget.load(); }
    void setEventTarget(OSObject *target) { m_eventTarget = target; }

    // Modifier state of this keyboard in event-flag bits.
    virtual unsigned eventFlags() const { return m_eventFlags.load(); }
    void setEventFlags(unsigned flags) { m_eventFlags = flags; }

    // Hands one key event to the current callback (nothing when none).
    void dispatchKeyboardEvent(unsigned eventType, unsigned flags, unsigned key, bool repeat,
                               std::uint64_t timeStamp);
    void dispatchKeyboardSpecialEvent(unsigned eventType, unsigned flags, unsigned key, unsigned flavor,
                                      std::uint64_t timeStamp);

private:
    std::atomic<KeyboardEventAction> m_keyboardEventAction{nullptr};
    std::atomic<KeyboardSpecialEventAction> m_keyboardSpecialEventAction{nullptr};
    std::atomic<OSObject *> m_eventTarget{nullptr}; // not retained
    std::atomic<unsigned> m_eventFlags{0};
};

} // namespace qv::kernel
