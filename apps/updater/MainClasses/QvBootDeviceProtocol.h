#pragma once
// What the device detector tells its client (the main controller) about
// devices arriving and leaving and about bootloaders. Main thread.
#include <QVariantList>
#include <QVariantMap>

namespace qv::updater {

class QvBootDeviceProtocol
{
public:
    virtual ~QvBootDeviceProtocol() = default;

    // Several new devices at once: the whole connected-device list.
    virtual void deviceFound(const QVariantList &devices) = 0;
    // A device left: a copy of its entry.
    virtual void informDeviceRemovalClient(const QVariantMap &device) = 0;
    // An arrival brought no new device.
    virtual void noDeviceFound() = 0;
    // One new device.
    virtual void deviceFoundForPID(quint16 productId) = 0;
    // A bootloader needs firmware for this product id.
    virtual void downloadFWForBootLoaderDevicesWithPID(quint16 productId) = 0;
    // A bootloader is ready for flashing.
    virtual void startFlashing() = 0;
};

} // namespace qv::updater
