#include "platform/kernel/IOHIKeyboard.h"

namespace qv::kernel {

void IOHIKeyboard::dispatchKeyboardEvent(unsigned eventType, unsigned flags, unsigned key, bool repeat,
                                         std::uint64_t timeStamp)
{
    if (KeyboardEventAction action = keyboardEventAction())
        action(eventTarget(), eventType, flags, key, 0, 0, 0, 0, 0, repeat, timeStamp, this, nullptr);
}

void IOHIKeyboard::dispatchKeyboardSpecialEvent(unsigned eventType, unsigned flags, unsigned key, unsigned flavor,
                                                std::uint64_t timeStamp)
{
    if (KeyboardSpecialEventAction action = keyboardSpecialEventAction())
        action(eventTarget(), eventType, flags, key, flavor, 0, false, timeStamp, this, nullptr);
}

} // namespace qv::kernel
