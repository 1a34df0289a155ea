#include "engine/lighting/devicelink/QvPrismelDeviceLink.h"

#include "engine/devices/QvCommandProcessor.h"
#include "engine/devices/QvDevice.h"

#include <algorithm>
#include <array>

namespace qv {

QvPrismelDeviceLink::QvPrismelDeviceLink(std::shared_ptr<QvDevice> device) : _device(std::move(device)) {}

QvPrismelDeviceLink::~QvPrismelDeviceLink() = default;

quint16 QvPrismelDeviceLink::productID() const
{
    return _device ? _device->productID() : 0;
}

bool QvPrismelDeviceLink::isDeviceAttached() const
{
    return _device && _device->isDeviceAttached();
}

QString QvPrismelDeviceLink::deviceType() const
{
    return _device ? _device->deviceType() : QString();
}

int QvPrismelDeviceLink::executeCommandToDevice(quint16 platform, quint8 commandType, quint16 commandID,
                                                std::span<const quint8> parameters)
{
    std::array<quint8, parameterBlockSize> block{};
    std::copy_n(parameters.begin(), std::min(parameters.size(), block.size()), block.begin());
    return QvCommandProcessor::executeCommandToDevice(_device.get(), platform, commandType, commandID, block.data(),
                                                      nullptr);
}

void QvPrismelDeviceLink::setHidDriverDelegate(QvDeviceHidDriverProtocol *delegate)
{
    if (_device)
        _device->setHidDriverDelegate(delegate);
}

} // namespace qv
