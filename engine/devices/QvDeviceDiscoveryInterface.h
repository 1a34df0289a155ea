#pragma once
// A device's discovery (QvDeviceDiscovery): watches for its product and
// reports attach and removal to the device object on the main thread. It
// runs from creation; destroying it stops it.

class QvDeviceDiscoveryInterface
{
public:
    virtual ~QvDeviceDiscoveryInterface() = default;
};
