#pragma once
// What the configurator offers a device configurator plug-in: requests to
// the device engine, requests to the updater about add-ons, imports,
// exports and redemption codes, and queries about editions, connected
// devices, mouse mats, calibration and the offline state. Called on the main
// thread; every operation returns at once (engine and updater answers arrive
// later through the plug-in's QvConfiguratorOperationDelegate, on the
// configurator's reply queue).

#include "apps/configurator/sdk/QvConfiguratorSdkVersion.h"

#include <QByteArray>
#include <QVariant>
#include <QVariantMap>

class QObject;

class QvPluginInterfaceProtocol
{
public:
    virtual ~QvPluginInterfaceProtocol() = default;

    // Sends the request dictionary to the engine under the message id.
    virtual void sendRequestToRemotePort(const QVariantMap &request, qint32 key) = 0;
    // Hands the plug-in's game add-on information to the updater.
    virtual void sendSkarnAddOnInfoToUpdater(const QVariantMap &info) = 0;
    // The plug-in found its device (or not).
    virtual void didFindDevice(bool found, const QVariant &productId) = 0;
    virtual bool isWiredDeviceConnectedUsingWirelessPID(int productId) = 0;
    // The plug-in has loaded its device's settings (or not).
    virtual void hasLoadedDeviceSettings(bool loaded, const QVariant &productId) = 0;
    // Passes the updater's add-on status to the shown plug-in.
    virtual void sendAddOnStatusToPlugin(const QVariantMap &status) = 0;
    // Answered by updateInterDeviceSupportListOfAllPlugins: when the id is
    // the loaded product's.
    virtual void getInterDeviceSupportListOfAllPlugins(int productId) = 0;
    // Answered by updateQuorvikMatList.
    virtual void getQuorvikMatSupportList() = 0;
    // Both answered by updateDeviceEdition.
    virtual void getDeviceEdition(int productId) = 0;
    virtual void getDefaultDeviceEdition(int productId) = 0;
    // The product's default edition, at once; empty when unknown.
    virtual QVariantMap defaultDeviceEditionDict(int productId) = 0;
    virtual void updateDeviceSelectorPID(int productId, int editionId) = 0;
    virtual QVariant getDefaultSurfaceCalibrationInfo() = 0;
    // Asks the updater for the devices whose settings can be imported.
    virtual void getImportDeviceListOfDeviceWithType(const QVariant &deviceType, const QVariant &device) = 0;
    virtual void importDeviceSettingsToDeviceWithDict(const QVariantMap &request) = 0;
    virtual void importDeviceSettingsFromFileWithDict(const QVariantMap &request) = 0;
    virtual void exportDeviceSettingsToFileWithDict(const QVariantMap &request) = 0;
    virtual void queryImportNotificationStatus() = 0;
    virtual void queryAddonStatus() = 0;
    virtual bool isOffline() = 0;
    virtual bool isGoOffline() = 0;
    // Shows the offline-mode prompt when needed; the target's invokable
    // method named by selector is called with the object afterwards.
    virtual void handleShowOfflineModePromptWithTarget(QObject *target, const QByteArray &selector,
                                                       const QVariant &object) = 0;
    virtual void checkForRedemptionSupport(const QVariantMap &info) = 0;
};
