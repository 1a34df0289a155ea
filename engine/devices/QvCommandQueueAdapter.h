#pragma once
// The command queue as the engine core sees it (QvCommandQueueInterface):
// forwards to QvCommandQueue for device objects of this engine and ignores
// any other device. Any thread.

#include "engine/core/QvCommandQueueInterface.h"

class QvCommandQueueAdapter final : public QvCommandQueueInterface
{
public:
    void executeCommandToDevice(QvDeviceInterface *device, const QByteArray &data) override;
    void resetCommandsForDevice(QvDeviceInterface *device) override;
};
