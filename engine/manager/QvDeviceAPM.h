#pragma once
// The power-saving indicator LED of a device (key "APMSettings"): LED 6
// switched on or off through the LED status command. Answers are not
// decoded. Threads as every feature controller (QvFeatureController).

#include "engine/manager/QvFeatureController.h"

class QvDeviceAPM final : public QvFeatureController
{
public:
    static constexpr char kReplyName[] = "CommandReplyDeviceAPM";
    static constexpr quint8 kCommandClass = 3;
    static constexpr quint16 kReadCommand = 0x0380;
    static constexpr quint16 kWriteCommand = 0x0300;
    static constexpr quint8 kLEDID = 6;

    // initWithPID:
    QvDeviceAPM(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue);

    [[nodiscard]] bool respondsToOperation(const QString &operation) const override;
    bool performOperation(const QString &operation, const QVariant &argument) override;

    void APMSettings(const QVariant &argument);
    void getAPMLEDfromDevice(QvDeviceInterface *device, quint16 platform);
    // State 1 for any non-zero value.
    void setAPMLED(qint64 value, QvDeviceInterface *device, quint16 platform);

private:
    static const Operation<QvDeviceAPM> kOperations[];
};
