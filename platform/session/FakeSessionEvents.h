#pragma once
// Session events that a test fires by hand. Main thread.

#include "platform/session/SessionEvents.h"

namespace qv {

class FakeSessionEvents final : public SessionEvents
{
public:
    bool start(Handlers handlers) override
    {
        _handlers = std::move(handlers);
        return true;
    }
    void lock() const { fire(_handlers.screenLocked); }
    void unlock() const { fire(_handlers.screenUnlocked); }
    void sleep() const { fire(_handlers.willSleep); }
    void wake() const { fire(_handlers.didWake); }
    void powerOff() const { fire(_handlers.willPowerOff); }

private:
    static void fire(const std::function<void()> &handler)
    {
        if (handler)
            handler();
    }
    Handlers _handlers;
};

} // namespace qv
