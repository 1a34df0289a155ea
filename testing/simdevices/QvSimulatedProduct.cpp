#include "testing/simdevices/QvSimulatedProduct.h"

#include <QVariantMap>

QvSimulatedProduct::QvSimulatedProduct(std::shared_ptr<QvSimulatedHIDLink> link, quint16 productID, quint16 platform)
    : _link(std::move(link))
{
    QvDeviceServices services = _links.services();
    services.hidLinkFactory = [simulated = _link](quint16, QvServiceHandle service, bool,
                                                  QvHIDInterfaceCommProtocol *) -> std::shared_ptr<QvHIDLinkInterface> {
        return service != 0 ? simulated : nullptr;
    };
    const QVariantMap configuration {
        {QString::fromLatin1(QvDevice::kPlatformUsed), int(platform)},
        {QString::fromLatin1(QvDevice::kProtocolReadDelay), int(kReadDelay)},
    };
    _device = QvDevice::initWithPID(productID, QStringLiteral("Simulated Mouse"), QStringLiteral("Mouse"),
                                    configuration, &_delegate, services);
    if (_device) {
        _device->setParent(&_manager);
        _device->deviceFoundWithPIDServiceIsBluetoothAndConnection(productID, 11, false, 22);
    }
}

QvSimulatedProduct::~QvSimulatedProduct()
{
    if (_device)
        _device->deviceRemovedWithPID(_device->productID());
    _device.reset();
}
