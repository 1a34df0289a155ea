#pragma once
// What the component groups ask of the main controller. Main thread.
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace qv::updater {

class QvComponentsUpdateMgrDelegate
{
public:
    virtual ~QvComponentsUpdateMgrDelegate() = default;

    // The installed group records ({"Name", "Version", "component"}).
    virtual QVariantList getInstalledGroupVersion() = 0;
    virtual bool checkifconnected(const QString &productName) = 0;
    virtual void notifyUIForSWUpdates() = 0;
    // The game add-ons the connected products support, keyed by "compname".
    virtual QVariantMap supportedAddOnsBasedOnConnectedProducts() = 0;
    virtual bool checkifconnectedUsingBluetooth(const QString &productName) = 0;
    // Whether the device needs no HID driver package of its own.
    virtual bool skipQuorvikHIDInstallForPID(quint16 productId) { (void)productId; return false; }
};

} // namespace qv::updater
