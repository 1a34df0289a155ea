#include "engine/devices/QvCommandQueueAdapter.h"

#include "engine/devices/QvCommandQueue.h"
#include "engine/devices/QvDevice.h"

void QvCommandQueueAdapter::executeCommandToDevice(QvDeviceInterface *device, const QByteArray &data)
{
    QvCommandQueue::executeCommandToDevice(dynamic_cast<QvDevice *>(device), data);
}

void QvCommandQueueAdapter::resetCommandsForDevice(QvDeviceInterface *device)
{
    QvCommandQueue::resetCommandsForDevice(dynamic_cast<QvDevice *>(device));
}
