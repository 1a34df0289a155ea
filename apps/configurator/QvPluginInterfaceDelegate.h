#pragma once
// What the plug-in interface tells the main window controller. The first
// two are called on the main thread (a plug-in's report); the others
// on the reply port's thread, so isPelluxQueryingDeviceEdition answers an
// atomic flag and the replies hand window work to the main queue.

#include <QVariant>
#include <QVariantMap>

class QvPluginInterfaceDelegate
{
public:
    virtual ~QvPluginInterfaceDelegate() = default;

    virtual void hasLoadedDevice(bool found, const QVariant &productId) = 0;
    virtual void hasLoadedSettings(bool loaded, const QVariant &productId) = 0;
    virtual bool isPelluxQueryingDeviceEdition() = 0;
    // Every engine reply 82, whatever product it is for.
    virtual void replyForWarrantySerialNumber(const QVariantMap &reply) = 0;
    // Every engine reply 14, whatever product it is for.
    virtual void replyForFirmwareVersion(const QVariantMap &reply) = 0;
    // Every engine reply 68, whatever product it is for and whether an
    // edition query waits for it; the reply is routed on after this.
    virtual void replyForDeviceEdition(const QVariantMap &reply) = 0;
};
