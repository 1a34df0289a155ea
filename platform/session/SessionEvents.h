#pragma once
// The desktop session's lock and unlock, the computer's sleep and wake and
// its power-off, for the programs that react to them (the engine's device
// managers, the updater's main controller). LogindSessionEvents serves them
// from the login manager; tests drive FakeSessionEvents. Handlers run on the
// thread that started the source (the main thread); a handler left empty is
// not called.

#include <functional>

namespace qv {

class SessionEvents
{
public:
    struct Handlers
    {
        std::function<void()> screenLocked;
        std::function<void()> screenUnlocked;
        std::function<void()> willSleep;
        std::function<void()> didWake;
        std::function<void()> willPowerOff;
    };

    virtual ~SessionEvents() = default;
    // Starts delivering to the handlers; false when the source cannot be
    // reached (nothing is then delivered).
    virtual bool start(Handlers handlers) = 0;
};

} // namespace qv
