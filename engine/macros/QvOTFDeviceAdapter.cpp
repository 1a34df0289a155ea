#include "engine/macros/QvOTFDeviceAdapter.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDevice.h"
#include "engine/manager/QvDeviceManager.h"

int QvOTFDeviceAdapter::sendRequest(std::span<quint8> request)
{
    return _device ? _device->sendRequest(request) : QvCommandResult::sendFailed;
}

void QvOTFDeviceAdapter::setCurrentProfile(const QVariantMap &profile)
{
    if (_device)
        _device->setCurrentProfile(profile);
}

void QvOTFDeviceAdapter::showProfile()
{
    if (_device)
        _device->showProfile();
}

QVariantMap QvOTFDeviceAdapter::getUpdatedProfile() const
{
    return _device ? _device->getUpdatedProfile() : QVariantMap();
}

QString QvOTFDeviceAdapter::productName() const
{
    return _device ? _device->productName() : QString();
}

QString QvOTFDeviceAdapter::deviceType() const
{
    return _device ? _device->deviceType() : QString();
}

quint16 QvOTFDeviceAdapter::protocolVersion() const
{
    return _device ? _device->protocolVersion() : 0;
}

quint8 QvOTFDeviceAdapter::layout() const
{
    const QvDeviceManager *manager = _device ? _device->parent() : nullptr;
    return manager ? manager->layout() : 0;
}

QVariantMap QvOTFDeviceAdapter::getActiveProfileSettings() const
{
    QvDeviceManager *manager = _device ? _device->parent() : nullptr;
    return manager ? manager->getActiveProfileSettings().toMap() : QVariantMap();
}
