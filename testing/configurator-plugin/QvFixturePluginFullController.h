#pragma once
// The fixture plug-in's controller with every optional operation, each
// logged. Main thread.

#include "testing/configurator-plugin/QvFixturePluginController.h"

class QvFixturePluginFullController : public QvFixturePluginController
{
    Q_OBJECT

public:
    using QvFixturePluginController::QvFixturePluginController;

    Q_INVOKABLE void setProductPID(uint productId);
    Q_INVOKABLE void reloadProductSettings();
    Q_INVOKABLE void updateDeviceEdition();
    Q_INVOKABLE void pluginDidLoad();
    Q_INVOKABLE void pluginDidUnload();
    Q_INVOKABLE void setDeviceListLightingManualSyncInfo(const QVariantMap &info);
    Q_INVOKABLE void refreshManualSyncDeviceListWithList(const QVariantMap &list);
    Q_INVOKABLE void setDeviceListTriColorLightingManualSyncInfo(const QVariantMap &info);
    Q_INVOKABLE void refreshManualSyncTriColorDeviceListWithList(const QVariantMap &list);
    Q_INVOKABLE void setDeviceListDefaultSettingsInfo(const QVariantMap &info);
    Q_INVOKABLE void refreshDeviceListDefaultSettingsWithList(const QVariantMap &list);
    Q_INVOKABLE void setDeviceTransport(const QVariantMap &transport);
    Q_INVOKABLE void reloadInterdeviceSupportList();
};
