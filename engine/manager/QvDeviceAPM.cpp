#include "engine/manager/QvDeviceAPM.h"

const QvFeatureController::Operation<QvDeviceAPM> QvDeviceAPM::kOperations[] = {
    {"APMSettings:", &QvDeviceAPM::APMSettings},
};

QvDeviceAPM::QvDeviceAPM(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue)
    : QvFeatureController(pid, QString::fromLatin1(kReplyName), 0, std::move(commandQueue))
{
}

bool QvDeviceAPM::respondsToOperation(const QString &operation) const
{
    return findOperation(kOperations, operation) != nullptr;
}

bool QvDeviceAPM::performOperation(const QString &operation, const QVariant &argument)
{
    const Operation<QvDeviceAPM> *found = findOperation(kOperations, operation);
    if (!found)
        return false;
    (this->*found->method)(argument);
    return true;
}

void QvDeviceAPM::APMSettings(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    if (call->read) {
        getAPMLEDfromDevice(call->device, platform);
        return;
    }
    if (getDirectionOf(QStringLiteral("APMSettings"), call->commandDirections) != 0)
        return;
    setAPMLED(call->value.toLongLong(), call->device, platform);
}

void QvDeviceAPM::getAPMLEDfromDevice(QvDeviceInterface *device, quint16 platform)
{
    queue(device, buildCommand(platform, kCommandClass, kReadCommand));
}

void QvDeviceAPM::setAPMLED(qint64 value, QvDeviceInterface *device, quint16 platform)
{
    const char parameters[] = {0x01, char(kLEDID), char(value != 0 ? 1 : 0)};
    queue(device, buildCommand(platform, kCommandClass, kWriteCommand, QByteArrayView(parameters, 3)));
}
