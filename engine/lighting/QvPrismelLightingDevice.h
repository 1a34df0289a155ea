#pragma once
// The device as the lighting compositor and its frame output use it: its
// identity and state, the command dispatcher for its protocol platform, and
// the registration for its raw key presses. QvPrismelDeviceLink serves it
// for an engine device object; tests use a recording fake. Called from the
// lighting queues, so implementations answer thread-safely.

#include "engine/devices/QvDeviceHidDriverProtocol.h"

#include <QString>

#include <span>

namespace qv {

class QvPrismelLightingDevice
{
public:
    virtual ~QvPrismelLightingDevice() = default;

    virtual quint16 productID() const = 0;
    virtual bool isDeviceAttached() const = 0;
    // "Keyboard", "Mousemat", ...; empty when the device reports none.
    virtual QString deviceType() const = 0;
    // One command through the dispatcher, on the caller's thread, without a
    // reply; answers the dispatcher's result code.
    virtual int executeCommandToDevice(quint16 platform, quint8 commandType, quint16 commandID,
                                       std::span<const quint8> parameters) = 0;
    // The receiver of the device's raw key presses (null: none).
    virtual void setHidDriverDelegate(QvDeviceHidDriverProtocol *delegate) = 0;
};

} // namespace qv
