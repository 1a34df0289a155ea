#pragma once
// The per-product command queue as the engine core uses it: queue one
// 520-byte command record for a device, or drop a device's pending commands.
// Callable from any thread; the work runs on the product's own queue.

#include <QByteArray>

class QvDeviceInterface;

class QvCommandQueueInterface
{
public:
    virtual ~QvCommandQueueInterface() = default;

    // executeCommandToDevice:withData:
    virtual void executeCommandToDevice(QvDeviceInterface *device, const QByteArray &data) = 0;
    // resetCommandsForDevice:
    virtual void resetCommandsForDevice(QvDeviceInterface *device) = 0;
};
