#pragma once
// Receiver of the raw key events that a device's kernel-extension runtime
// reports (the lighting compositor). Called on the link's message thread.

#include <QtGlobal>

class QvDeviceHidDriverProtocol
{
public:
    virtual ~QvDeviceHidDriverProtocol() = default;
    virtual void hidKeyReceivedFromeDriver(quint32 usage, quint32 page, bool down) = 0;
};
