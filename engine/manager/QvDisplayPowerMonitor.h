#pragma once
// A registration for the display's power messages. While the object lives,
// the callback is called with each message, one at a time, on the thread
// that created it; destroying it ends the registration.

#include <QtGlobal>

#include <functional>
#include <memory>

class QvDisplayPowerMonitor
{
public:
    // The display dims and, once more, turns off.
    static constexpr quint32 kIOMessageDeviceWillPowerOff = 0xE0000210;
    static constexpr quint32 kIOMessageDeviceHasPoweredOn = 0xE0000230;

    using Callback = std::function<void(quint32 messageType)>;
    using Factory = std::function<std::unique_ptr<QvDisplayPowerMonitor>(Callback callback)>;

    virtual ~QvDisplayPowerMonitor() = default;
};
