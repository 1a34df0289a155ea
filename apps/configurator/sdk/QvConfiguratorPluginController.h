#pragma once
// The controller of a device configurator plug-in: the editor of one product,
// made by the plug-in's factory and kept by the configurator for the rest of
// the run. The required operations are the pure virtuals; the optional ones
// are public Q_INVOKABLE methods of exactly the signatures below, which the
// configurator sends only when the controller declares them. Main thread.

#include <QObject>
#include <QString>

class QWidget;
class QvConfiguratorOperationDelegate;
class QvPluginInterfaceProtocol;

class QvConfiguratorPluginController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The editor view; the configurator puts it into its main view and takes
    // it out again, the controller keeps it.
    virtual QWidget *view() = 0;
    virtual void setPluginInterface(QvPluginInterfaceProtocol *pluginInterface) = 0;
    // The receiver of the engine replies; always the same object.
    virtual QvConfiguratorOperationDelegate *getConfiguratorOperationDelegate() = 0;
    // After creation and after an id move: find the device and load its settings.
    virtual void initializeProduct() = 0;
    // A web address with scheme and host, or the name of a document.
    Q_INVOKABLE virtual QString helpFileInfo() = 0;
    virtual void queryDeviceSerialNumber() = 0;
    virtual void resetDeviceToDefaultSettings() = 0;

    // Optional operations.
    static constexpr char kSetProductPID[] = "setProductPID(uint)";
    static constexpr char kReloadProductSettings[] = "reloadProductSettings()";
    static constexpr char kUpdateDeviceEdition[] = "updateDeviceEdition()";
    static constexpr char kPluginDidLoad[] = "pluginDidLoad()";
    static constexpr char kPluginDidUnload[] = "pluginDidUnload()";
    static constexpr char kSetDeviceListLightingManualSyncInfo[] = "setDeviceListLightingManualSyncInfo(QVariantMap)";
    static constexpr char kRefreshManualSyncDeviceListWithList[] = "refreshManualSyncDeviceListWithList(QVariantMap)";
    static constexpr char kSetDeviceListTriColorLightingManualSyncInfo[] =
        "setDeviceListTriColorLightingManualSyncInfo(QVariantMap)";
    static constexpr char kRefreshManualSyncTriColorDeviceListWithList[] =
        "refreshManualSyncTriColorDeviceListWithList(QVariantMap)";
    static constexpr char kSetDeviceListDefaultSettingsInfo[] = "setDeviceListDefaultSettingsInfo(QVariantMap)";
    static constexpr char kRefreshDeviceListDefaultSettingsWithList[] =
        "refreshDeviceListDefaultSettingsWithList(QVariantMap)";
    static constexpr char kSetDeviceTransport[] = "setDeviceTransport(QVariantMap)";
    static constexpr char kReloadInterdeviceSupportList[] = "reloadInterdeviceSupportList()";
    // QString bundlePath(): the bundle the controller was made from.
    static constexpr char kBundlePath[] = "bundlePath()";
};
