#pragma once
// The user session's screen lock, unlock and power-off, as the device
// manager hears them. QvLogindSessionEvents serves them from the login
// manager on the system bus; tests drive a fake. Handlers run on the thread
// that started the source (the main thread).

#include <functional>

class QvSessionEvents
{
public:
    struct Handlers
    {
        std::function<void()> screenLocked;
        std::function<void()> screenUnlocked;
        std::function<void()> willPowerOff;
    };

    virtual ~QvSessionEvents() = default;
    // Starts delivering to the handlers; false when the source cannot be
    // reached (nothing is then delivered).
    virtual bool start(Handlers handlers) = 0;
};
