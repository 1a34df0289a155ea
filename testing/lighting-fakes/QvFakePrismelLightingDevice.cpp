#include "testing/lighting-fakes/QvFakePrismelLightingDevice.h"

namespace qv {

QvFakePrismelLightingDevice::QvFakePrismelLightingDevice(quint16 productID, const QString &deviceType)
    : _productID(productID)
    , _deviceType(deviceType)
{
}

bool QvFakePrismelLightingDevice::isDeviceAttached() const
{
    std::lock_guard guard(_lock);
    return _attached;
}

int QvFakePrismelLightingDevice::executeCommandToDevice(quint16 platform, quint8 commandType, quint16 commandID,
                                                        std::span<const quint8> parameters)
{
    std::unique_lock lock(_lock);
    _commands.append({platform, commandType, commandID,
                      QByteArray(reinterpret_cast<const char *>(parameters.data()), qsizetype(parameters.size()))});
    ++_waiting;
    _released.wait(lock, [this] { return !_held; });
    --_waiting;
    return 0;
}

void QvFakePrismelLightingDevice::setHidDriverDelegate(QvDeviceHidDriverProtocol *delegate)
{
    std::lock_guard guard(_lock);
    _delegate = delegate;
}

void QvFakePrismelLightingDevice::setAttached(bool attached)
{
    std::lock_guard guard(_lock);
    _attached = attached;
}

QvDeviceHidDriverProtocol *QvFakePrismelLightingDevice::hidDriverDelegate() const
{
    std::lock_guard guard(_lock);
    return _delegate;
}

void QvFakePrismelLightingDevice::pressKey(quint32 usage, quint32 page, bool down)
{
    if (QvDeviceHidDriverProtocol *delegate = hidDriverDelegate())
        delegate->hidKeyReceivedFromeDriver(usage, page, down);
}

QList<QvFakePrismelLightingDevice::Command> QvFakePrismelLightingDevice::commands() const
{
    std::lock_guard guard(_lock);
    return _commands;
}

void QvFakePrismelLightingDevice::clearCommands()
{
    std::lock_guard guard(_lock);
    _commands.clear();
}

void QvFakePrismelLightingDevice::hold()
{
    std::lock_guard guard(_lock);
    _held = true;
}

void QvFakePrismelLightingDevice::release()
{
    std::lock_guard guard(_lock);
    _held = false;
    _released.notify_all();
}

int QvFakePrismelLightingDevice::waitingCommands() const
{
    std::lock_guard guard(_lock);
    return _waiting;
}

} // namespace qv
