#pragma once
// Detection of the maker's connected devices and the small questions the
// updater core asks of one of them. The detection code implements it; the
// main controller makes one at each sign-in and on wake and drops it on sleep
// and sign-out. Main thread.
#include <QString>
#include <QVariantList>

namespace qv::updater {

class QvBootDeviceProtocol;

class QvDeviceConnect
{
public:
    virtual ~QvDeviceConnect() = default;

    // Starts the matchings and reports the devices present at once.
    virtual void startListen(QvBootDeviceProtocol *delegate) = 0;
    // The product's edition id as decimal text; "0" or empty when it has none.
    [[nodiscard]] virtual QString getDeviceEditionId(quint16 productId) = 0;
    // The product's serial number; a null string when it cannot be read.
    [[nodiscard]] virtual QString getSerialNumber(quint16 productId) = 0;
    [[nodiscard]] virtual bool isDeviceBluetoothConnected(quint16 productId) = 0;
    [[nodiscard]] virtual bool isDeviceNameBluetoothConnected(const QString &name) = 0;
    // The device entries {"Device Product ID", "Device String", "Device
    // Usage", "Bluetooth Device Connected"}, one per connected product.
    [[nodiscard]] virtual QVariantList connectedDevices() const = 0;

    // The firmware questions and the bootloader. The control transfers may
    // come from a flashing run's thread.
    // Asks the product to switch into its bootloader.
    [[nodiscard]] virtual bool connectToDevice(quint16 productId)
    {
        (void)productId;
        return false;
    }
    // The product's firmware version; null when it does not answer.
    [[nodiscard]] virtual QString getFWVersion(quint16 productId)
    {
        (void)productId;
        return {};
    }
    // The bootloader's vendor control transfers; 0 on success.
    [[nodiscard]] virtual int readFromDevice(quint8 request, quint16 value, quint16 index, quint16 length,
                                             quint8 *data)
    {
        (void)request, (void)value, (void)index, (void)length, (void)data;
        return int(0xE00002BC);
    }
    [[nodiscard]] virtual int writeToDevice(quint8 request, quint16 value, quint16 index, quint16 length,
                                            quint8 *data)
    {
        (void)request, (void)value, (void)index, (void)length, (void)data;
        return int(0xE00002BC);
    }
    // A bootloader is held for flashing.
    [[nodiscard]] virtual bool _isDeviceConnected() const { return false; }
    // The product whose firmware the held bootloader serves.
    [[nodiscard]] virtual quint16 bootloaderRelease() const { return 0; }
};

} // namespace qv::updater
