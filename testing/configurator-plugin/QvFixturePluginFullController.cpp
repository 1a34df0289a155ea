#include "testing/configurator-plugin/QvFixturePluginFullController.h"

void QvFixturePluginFullController::setProductPID(uint productId)
{
    log(QStringLiteral("setProductPID %1").arg(productId));
    setProductId(productId);
}

void QvFixturePluginFullController::reloadProductSettings() { log(QStringLiteral("reloadProductSettings")); }
void QvFixturePluginFullController::updateDeviceEdition() { log(QStringLiteral("updateDeviceEdition")); }
void QvFixturePluginFullController::pluginDidLoad() { log(QStringLiteral("pluginDidLoad")); }
void QvFixturePluginFullController::pluginDidUnload() { log(QStringLiteral("pluginDidUnload")); }

void QvFixturePluginFullController::setDeviceListLightingManualSyncInfo(const QVariantMap &)
{
    log(QStringLiteral("setDeviceListLightingManualSyncInfo"));
}

void QvFixturePluginFullController::refreshManualSyncDeviceListWithList(const QVariantMap &)
{
    log(QStringLiteral("refreshManualSyncDeviceListWithList"));
}

void QvFixturePluginFullController::setDeviceListTriColorLightingManualSyncInfo(const QVariantMap &)
{
    log(QStringLiteral("setDeviceListTriColorLightingManualSyncInfo"));
}

void QvFixturePluginFullController::refreshManualSyncTriColorDeviceListWithList(const QVariantMap &)
{
    log(QStringLiteral("refreshManualSyncTriColorDeviceListWithList"));
}

void QvFixturePluginFullController::setDeviceListDefaultSettingsInfo(const QVariantMap &)
{
    log(QStringLiteral("setDeviceListDefaultSettingsInfo"));
}

void QvFixturePluginFullController::refreshDeviceListDefaultSettingsWithList(const QVariantMap &)
{
    log(QStringLiteral("refreshDeviceListDefaultSettingsWithList"));
}

void QvFixturePluginFullController::setDeviceTransport(const QVariantMap &)
{
    log(QStringLiteral("setDeviceTransport"));
}

void QvFixturePluginFullController::reloadInterdeviceSupportList()
{
    log(QStringLiteral("reloadInterdeviceSupportList"));
}
