#pragma once
// Keyboard layout and game mode of a device (keys "KeyboardLayout" and
// "GameMode"). Game mode goes to the driver before the device. Answers
// are not turned into replies. Threads as every feature controller
// (QvFeatureController).

#include "engine/manager/QvFeatureController.h"

class QvDeviceKey final : public QvFeatureController
{
public:
    static constexpr char kReplyName[] = "CommandReplyDeviceKey";
    static constexpr quint8 kCommandClass = 0;
    static constexpr quint16 kLayoutReadCommand = 0x0086;
    static constexpr quint16 kLayoutWriteCommand = 0x0006;
    static constexpr quint16 kGameModeReadCommand = 0x0088;
    static constexpr quint16 kGameModeWriteCommand = 0x0008;

    // initWithPID:
    QvDeviceKey(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue);

    [[nodiscard]] bool respondsToOperation(const QString &operation) const override;
    bool performOperation(const QString &operation, const QVariant &argument) override;

    void KeyboardLayout(const QVariant &argument);
    void GameMode(const QVariant &argument);
    // The class id is not used.
    void getKeyboardLayoutfromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void setKeyboardLayout(qint64 layout, QvDeviceInterface *device, quint16 platform);
    void getKeyboardGameModeFromDevice(QvDeviceInterface *device, int classID, quint16 platform);
    void setKeyboardGameMode(bool on, QvDeviceInterface *device, quint16 platform);

private:
    static const Operation<QvDeviceKey> kOperations[];
};
