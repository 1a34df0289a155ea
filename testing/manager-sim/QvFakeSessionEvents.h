#pragma once
// Session events that the test fires.

#include "engine/manager/QvSessionEvents.h"

class QvFakeSessionEvents final : public QvSessionEvents
{
public:
    bool start(Handlers handlers) override
    {
        _handlers = std::move(handlers);
        return true;
    }
    void lock() const { if (_handlers.screenLocked) _handlers.screenLocked(); }
    void unlock() const { if (_handlers.screenUnlocked) _handlers.screenUnlocked(); }
    void powerOff() const { if (_handlers.willPowerOff) _handlers.willPowerOff(); }

private:
    Handlers _handlers;
};
