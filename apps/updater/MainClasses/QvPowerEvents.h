#pragma once
// Sleep, wake and power-off of the computer as the main controller hears
// them. QvLogindPowerEvents serves them from the login manager; tests drive
// a fake. Handlers run on the main thread.
#include <functional>

namespace qv::updater {

class QvPowerEvents
{
public:
    struct Handlers
    {
        std::function<void()> willSleep;
        std::function<void()> didWake;
        std::function<void()> willPowerOff;
    };
    virtual ~QvPowerEvents() = default;
    // False when the source cannot be reached.
    virtual bool start(Handlers handlers) = 0;
};

} // namespace qv::updater
