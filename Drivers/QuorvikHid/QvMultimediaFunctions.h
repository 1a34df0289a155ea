#pragma once
// The table of multimedia functions (1 to 22) that Fn-table and kind-14
// mappings name, and the auto-repeat latches of the track keys and the
// on-the-fly macro key. Each device's nub owns one, so a key held on one
// device never hides another device's press. Any thread; the latches are
// under the object's lock.

#include "platform/kernel/IOLock.h"

#include <cstdint>

namespace qv {

class QvMultimediaFunctions
{
public:
    struct Effect
    {
        enum Kind {
            None,
            SpecialKey,       // value: the platform special key type
            KeyCode,          // value: the key code that replaces the key's
            Notification,     // value: the notification id
            OnTheFlyPressed,  // the on-the-fly key went down (first press)
            OnTheFlyReleased, // the on-the-fly key went up
        };
        Kind kind = None;
        std::int32_t value = 0;
    };

    // What the function does for a key in the state (10 pressed, 11
    // released); updates the latches.
    Effect Resolve(std::int32_t function, std::int32_t state);

private:
    kernel::IOLock m_lock;
    bool m_previousLatch = false;
    bool m_playLatch = false;
    bool m_nextLatch = false;
    bool m_onTheFlyLatch = false;
};

} // namespace qv
