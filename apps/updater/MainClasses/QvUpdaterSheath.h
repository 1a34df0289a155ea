#pragma once
// The firmware flasher that writes a device through the maker's USB
// bootloader. The main controller makes it at its start and holds it; its
// operations come with the flashing code that implements it. Main thread
// (flashing runs on a queue of its own).

#include <QString>

namespace qv::updater {

class QvUpdaterSheath
{
public:
    virtual ~QvUpdaterSheath() = default;

    virtual void set_isConnected(bool connected) { (void)connected; }
    virtual void set_productName(const QString &name) { (void)name; }
    // Loads the device's firmware file and, unless forced, asks the device
    // to switch to its bootloader; false when there is no file.
    virtual bool turnToBootloader(quint16 productId, bool isForceFlash)
    {
        (void)productId;
        (void)isForceFlash;
        return false;
    }
};

} // namespace qv::updater
