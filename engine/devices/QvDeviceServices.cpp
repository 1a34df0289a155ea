#include "engine/devices/QvDeviceServices.h"

#include "engine/devices/QvBLEDeviceDiscovery.h"
#include "engine/devices/QvBLEDeviceManager.h"
#include "engine/devices/QvDeviceLinkServices.h"

#include "platform/foundation/Paths.h"

QvDeviceServices QvDeviceServices::production()
{
    QvDeviceServices services;
    services.notificationPresenterPath = qv::Paths::resources() + QStringLiteral("/Quorvik Velmora.app");
    installDeviceLinks(services, QvDeviceLinkBackends::production());
    // The shared Bluetooth LE objects are created on first use.
    services.startBLEScan = [] { QvBLEDeviceDiscovery::sharedInstance()->startScan(); };
    services.disconnectBLEPeripheral = [](const QString &identity) {
        QvBLEDeviceManager::sharedInstance()->disonnectPeripheralWithUUIDString(identity);
    };
    return services;
}
