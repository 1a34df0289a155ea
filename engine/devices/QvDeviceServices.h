#pragma once
// What a device object creates and calls beside itself: its discovery, its
// links, its key-assignment runtime, the Bluetooth LE central and the
// notification presenter. The program uses production(); tests put fakes in
// place. A missing factory gives no object (a missing link answers 252/253).

#include "engine/devices/QvDeviceDiscoveryInterface.h"
#include "engine/devices/QvDeviceHandles.h"
#include "engine/devices/QvDriverLinkInterface.h"
#include "engine/devices/QvHIDLinkInterface.h"
#include "engine/devices/QvOTFProcessorInterface.h"

#include <QString>

#include <functional>
#include <memory>

class QvDevice;
class QvDeviceDiscoveryProtocol;
class QvDriverInterfaceCommProtocol;
class QvHIDInterfaceCommProtocol;

struct QvDeviceServices
{
    // Started at once; reports to the delegate on the main thread.
    std::function<std::unique_ptr<QvDeviceDiscoveryInterface>(quint16 productID, const QString &deviceType,
                                                              QvDeviceDiscoveryProtocol *delegate)>
        discoveryFactory;
    // Nothing when the service is 0.
    std::function<std::shared_ptr<QvHIDLinkInterface>(quint16 productID, QvServiceHandle service, bool isBluetooth,
                                                      QvHIDInterfaceCommProtocol *delegate)>
        hidLinkFactory;
    // Nothing when the connection is 0.
    std::function<std::shared_ptr<QvDriverLinkInterface>(quint16 productID, QvConnectionHandle connection,
                                                         QvDriverInterfaceCommProtocol *delegate)>
        driverLinkFactory;
    std::function<std::unique_ptr<QvOTFProcessorInterface>(quint16 productID, QvDevice *device)> otfProcessorFactory;
    // startScan of the shared Bluetooth LE discovery.
    std::function<void()> startBLEScan;
    // disonnectPeripheralWithUUIDString: of the shared Bluetooth LE manager.
    std::function<void(const QString &identity)> disconnectBLEPeripheral;
    // The notification presenter program; its launch is skipped when the
    // file is not an executable.
    QString notificationPresenterPath;

    // The engine's own; the links and the runtime join as they are built.
    [[nodiscard]] static QvDeviceServices production();
};
