#pragma once
// The table of multimedia functions (1 to 22) that Fn-table and kind-14
// mappings name, and the auto-repeat latches of the track keys and the
// on-the-fly macro key, which all devices of the machine share. Any thread.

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
    static Effect Resolve(std::int32_t function, std::int32_t state);
};

} // namespace qv
