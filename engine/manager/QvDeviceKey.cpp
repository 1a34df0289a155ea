#include "engine/manager/QvDeviceKey.h"

#include "engine/core/QvDeviceInterface.h"

const QvFeatureController::Operation<QvDeviceKey> QvDeviceKey::kOperations[] = {
    {"KeyboardLayout:", &QvDeviceKey::KeyboardLayout},
    {"GameMode:", &QvDeviceKey::GameMode},
};

QvDeviceKey::QvDeviceKey(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue)
    : QvFeatureController(pid, QString::fromLatin1(kReplyName), 0, std::move(commandQueue))
{
}

bool QvDeviceKey::respondsToOperation(const QString &operation) const
{
    return findOperation(kOperations, operation) != nullptr;
}

bool QvDeviceKey::performOperation(const QString &operation, const QVariant &argument)
{
    const Operation<QvDeviceKey> *found = findOperation(kOperations, operation);
    if (!found)
        return false;
    (this->*found->method)(argument);
    return true;
}

void QvDeviceKey::KeyboardLayout(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    if (call->read) {
        getKeyboardLayoutfromDevice(call->device, call->classID, platform);
        return;
    }
    if (getDirectionOf(QStringLiteral("KeyboardLayout"), call->commandDirections) != 0)
        return;
    setKeyboardLayout(call->value.toLongLong(), call->device, platform);
}

void QvDeviceKey::GameMode(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    if (call->read) {
        getKeyboardGameModeFromDevice(call->device, call->classID, platform);
        return;
    }
    if (getDirectionOf(QStringLiteral("GameMode"), call->commandDirections) != 0)
        return;
    setKeyboardGameMode(call->value.toBool(), call->device, platform);
}

void QvDeviceKey::getKeyboardLayoutfromDevice(QvDeviceInterface *device, int, quint16 platform)
{
    queue(device, buildCommand(platform, kCommandClass, kLayoutReadCommand));
}

void QvDeviceKey::setKeyboardLayout(qint64 layout, QvDeviceInterface *device, quint16 platform)
{
    const char parameters[] = {char(quint8(layout)), 0x00};
    queue(device, buildCommand(platform, kCommandClass, kLayoutWriteCommand, QByteArrayView(parameters, 2)));
}

void QvDeviceKey::getKeyboardGameModeFromDevice(QvDeviceInterface *device, int, quint16 platform)
{
    queue(device, buildCommand(platform, kCommandClass, kGameModeReadCommand));
}

void QvDeviceKey::setKeyboardGameMode(bool on, QvDeviceInterface *device, quint16 platform)
{
    if (device)
        (void)device->setGameModeToDriver(on);
    const char parameters[] = {char(on ? 1 : 0), 0x00, 0x00, 0x00};
    queue(device, buildCommand(platform, kCommandClass, kGameModeWriteCommand, QByteArrayView(parameters, 4)));
}
