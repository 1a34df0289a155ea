#include "engine/devices/QvDeviceLinkServices.h"

#include "engine/devices/QvDeviceDiscovery.h"
#include "engine/devices/QvDriverHostSocket.h"
#include "engine/devices/QvDriverInterfaceComm.h"
#include "engine/devices/QvHIDInterfaceComm.h"
#include "Common/QvVendorID.h"

#include "platform/hid/HidapiBackend.h"

QvDeviceLinkBackends QvDeviceLinkBackends::production()
{
    QvDeviceLinkBackends backends;
    backends.hid = qv::hid::HidapiBackend::shared();
    backends.usb = qv::usb::LibusbBackend::shared();
    backends.acceleration = QvMouseAcceleration::desktop();
    backends.driverHostSocket = QvDriverHostSocket::path();
    backends.vendorID = QvVendorID::value();
    return backends;
}

void installDeviceLinks(QvDeviceServices &services, const QvDeviceLinkBackends &backends)
{
    services.discoveryFactory = [backends](quint16 productID, const QString &deviceType,
                                           QvDeviceDiscoveryProtocol *delegate)
        -> std::unique_ptr<QvDeviceDiscoveryInterface> {
        return QvDeviceDiscovery::initWithPid(productID, deviceType, delegate, backends.hid, backends.vendorID);
    };
    services.hidLinkFactory = [backends](quint16 productID, QvServiceHandle service, bool isBluetooth,
                                         QvHIDInterfaceCommProtocol *delegate) -> std::shared_ptr<QvHIDLinkInterface> {
        return QvHIDInterfaceComm::initWithPID(productID, service, isBluetooth, delegate, backends.hid, backends.usb,
                                               backends.vendorID);
    };
    services.driverLinkFactory = [backends](quint16 productID, QvConnectionHandle connection,
                                            QvDriverInterfaceCommProtocol *delegate)
        -> std::shared_ptr<QvDriverLinkInterface> {
        return QvDriverInterfaceComm::initWithPID(productID, connection, delegate, backends.acceleration,
                                                  backends.driverHostSocket);
    };
}
