#pragma once
// What a device discovery reports to its device object, on the main thread.

#include "engine/devices/QvDeviceHandles.h"

class QvDeviceDiscoveryProtocol
{
public:
    virtual ~QvDeviceDiscoveryProtocol() = default;

    // Found over USB or classic Bluetooth.
    virtual void deviceFoundWithPIDServiceIsBluetoothAndConnection(quint16 productID, QvServiceHandle service,
                                                                   bool isBluetooth, QvConnectionHandle connection) = 0;
    // Found through the kernel extension's Bluetooth LE interface.
    virtual void deviceFoundWithPIDServiceIsBTLEDeviceAndConnection(quint16 productID, QvServiceHandle service,
                                                                    bool isBTLEDevice, QvConnectionHandle connection) = 0;
    virtual void deviceRemovedWithPID(quint16 productID) = 0;
};
