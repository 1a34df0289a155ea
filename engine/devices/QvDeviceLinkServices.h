#pragma once
// Fills a device services' discovery and link factories with the real
// classes over the given backends (the program's: hidapi, libusb, the
// driver host's socket and the desktop's mouse acceleration).

#include "engine/devices/QvDeviceServices.h"
#include "engine/devices/QvMouseAcceleration.h"

#include "platform/hid/HidBackend.h"
#include "platform/usb/UsbBackend.h"

#include <memory>

struct QvDeviceLinkBackends
{
    std::shared_ptr<qv::hid::HidBackend> hid;
    std::shared_ptr<qv::usb::UsbBackend> usb;
    std::shared_ptr<QvMouseAcceleration> acceleration;
    QString driverHostSocket;
    quint16 vendorID = 0;

    [[nodiscard]] static QvDeviceLinkBackends production();
};

void installDeviceLinks(QvDeviceServices &services, const QvDeviceLinkBackends &backends);
