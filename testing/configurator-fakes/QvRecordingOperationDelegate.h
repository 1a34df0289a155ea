#pragma once
// A plug-in's operation delegate that records the callbacks it gets. It
// implements a part of the callbacks only (setActiveProfile, for one, is
// missing), as a plug-in built against an older interface would.

#include "apps/configurator/sdk/QvConfiguratorOperationDelegate.h"
#include "testing/configurator-fakes/QvCallRecord.h"

class QvRecordingOperationDelegate : public QvConfiguratorOperationDelegate
{
    Q_OBJECT

public:
    using QvConfiguratorOperationDelegate::QvConfiguratorOperationDelegate;

    QvCallRecord record;

    Q_INVOKABLE void findDevice(const QVariantMap &message) { record.add("findDevice", message); }
    Q_INVOKABLE void loadSettings(const QVariantMap &message) { record.add("loadSettings", message); }
    Q_INVOKABLE void getFWVersion(const QVariantMap &message) { record.add("getFWVersion", message); }
    Q_INVOKABLE void updateProfile(const QVariantMap &message) { record.add("updateProfile", message); }
    Q_INVOKABLE void updateAllProfilesOfAllDevices(const QVariantMap &message)
    {
        record.add("updateAllProfilesOfAllDevices", message);
    }
    Q_INVOKABLE void deviceIsDisconnected(const QVariantMap &message) { record.add("deviceIsDisconnected", message); }
    Q_INVOKABLE void connectedDevices(const QVariantMap &message) { record.add("connectedDevices", message); }
    Q_INVOKABLE void setAddOnStatus(const QVariantMap &message) { record.add("setAddOnStatus", message); }
    Q_INVOKABLE void updateInterDeviceSupportListOfAllPlugins(const QVariantMap &message)
    {
        record.add("updateInterDeviceSupportListOfAllPlugins", message);
    }
    Q_INVOKABLE void updateQuorvikMatList(const QVariantMap &message) { record.add("updateQuorvikMatList", message); }
    Q_INVOKABLE void updateDeviceEdition(const QVariantMap &message) { record.add("updateDeviceEdition", message); }
    Q_INVOKABLE void manualCalibrationInitiation(const QVariantMap &message)
    {
        record.add("manualCalibrationInitiation", message);
    }
    Q_INVOKABLE void updateImportDeviceList(const QVariantMap &message)
    {
        record.add("updateImportDeviceList", message);
    }
    Q_INVOKABLE void importStatusResult(const QVariantMap &message) { record.add("importStatusResult", message); }
    Q_INVOKABLE void showImportNotificationWindow(const QVariantMap &message)
    {
        record.add("showImportNotificationWindow", message);
    }
};
