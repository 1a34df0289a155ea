#pragma once
// A lighting device that records the commands it is sent. Attachment,
// product id and device type are set by the test; holding makes every
// command wait until released, as a device that does not answer. Any thread.

#include "engine/lighting/QvPrismelLightingDevice.h"

#include <QByteArray>
#include <QList>

#include <condition_variable>
#include <mutex>

namespace qv {

class QvFakePrismelLightingDevice final : public QvPrismelLightingDevice
{
public:
    struct Command
    {
        quint16 platform = 0;
        quint8 commandType = 0;
        quint16 commandID = 0;
        QByteArray parameters;
    };

    explicit QvFakePrismelLightingDevice(quint16 productID = 0x0200, const QString &deviceType = QStringLiteral("Keyboard"));

    quint16 productID() const override { return _productID; }
    bool isDeviceAttached() const override;
    QString deviceType() const override { return _deviceType; }
    int executeCommandToDevice(quint16 platform, quint8 commandType, quint16 commandID,
                               std::span<const quint8> parameters) override;
    void setHidDriverDelegate(QvDeviceHidDriverProtocol *delegate) override;

    void setAttached(bool attached);
    QvDeviceHidDriverProtocol *hidDriverDelegate() const;
    // Sends a raw key event to the delegate, as the device's key thread does.
    void pressKey(quint32 usage, quint32 page, bool down);

    QList<Command> commands() const;
    void clearCommands();
    // While held, commands wait (they are recorded when they start).
    void hold();
    void release();
    // Commands that have started waiting while held.
    int waitingCommands() const;

private:
    quint16 _productID;
    QString _deviceType;
    mutable std::mutex _lock;
    std::condition_variable _released;
    bool _attached = true;
    bool _held = false;
    int _waiting = 0;
    QvDeviceHidDriverProtocol *_delegate = nullptr;
    QList<Command> _commands;
};

} // namespace qv
