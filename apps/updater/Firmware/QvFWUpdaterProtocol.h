#pragma once
// What the firmware flashers ask of their delegate (the main controller):
// the device access (the bootloader's vendor control transfers, result 0 on
// success) and the reports of a run. The flashers call it from their run's
// background thread; the reports reach the firmware window on the main
// thread before they return.
#include <QString>

namespace qv::updater {

class QvFWUpdaterProtocol
{
public:
    virtual ~QvFWUpdaterProtocol() = default;

    // Asks the device to switch into its bootloader.
    virtual bool connectToDevice(quint16 productId) = 0;
    virtual int writeToDevice(quint8 request, quint16 value, quint16 index, quint16 length, quint8 *data) = 0;
    virtual int readFromDevice(quint8 request, quint16 value, quint16 index, quint16 length, quint8 *data) = 0;
    virtual void postupdateBar(double points, bool isFinish, const QString &productName) = 0;
    virtual void postFWUpdaterCancelledWithProductName(const QString &productName) = 0;
    // Whether the bootloader serving the product is still there.
    virtual bool isThisDeviceConnected(quint16 productId) = 0;
    virtual void setFWUpdatingCancelled() = 0;
};

} // namespace qv::updater
