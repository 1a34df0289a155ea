#pragma once
// What the configurator's messages ask of the updater: one method per
// channel operation, called by the channel on the main thread. The main
// controller implements it.
#include <QVariantMap>

namespace qv::updater {

class QvOfflineService;

class QvUpdaterNotificationHandlerDelegate
{
public:
    virtual ~QvUpdaterNotificationHandlerDelegate() = default;

    virtual void switchUser() = 0;
    virtual void getUserInfo() = 0;
    virtual void changeUserPassword(const QVariantMap &message) = 0;
    virtual void callShowLoginUI() = 0;
    virtual void callSyncerResponse(const QVariantMap &message) = 0;
    virtual void callGetAddonStatus() = 0;
    virtual void fetchForSWUpdates() = 0;
    virtual void installNewDevicesActionFromConfigurator(const QVariantMap &message) = 0;
    virtual void installNewVelmora20DevicesActionFromConfigurator(const QVariantMap &message) = 0;
    virtual void postActiveProductIDToPellux() = 0;
    virtual void timeStampDiffAction(const QVariantMap &message) = 0;
    virtual void installAllUpdatesActionFromConfigurator() = 0;
    virtual void getImportDeviceListActionFromConfigurator(const QVariantMap &message) = 0;
    virtual void importProfilesFromDevice(const QVariantMap &message) = 0;
    virtual void importSettingsFromFile(const QVariantMap &message) = 0;
    virtual void exportSettingsToFile(const QVariantMap &message) = 0;
    virtual void goOfflineMode(const QVariantMap &message) = 0;
    virtual void notifyUIForConnectivityStatus() = 0;
    virtual void getProductRedemptionCode(const QVariantMap &message) = 0;
    virtual void sendUserFeedbackWithInfo(const QVariantMap &message) = 0;
    virtual void registerWarrantyInfo(const QVariantMap &message) = 0;
    virtual void getSpecifiedDeviceRegistrationStatus(const QVariantMap &message) = 0;
    virtual void getUserInformationFromServer() = 0;
    virtual void updateUserInfoToServer(const QVariantMap &message) = 0;
    virtual void getAllRegisteredDevices(const QVariantMap &message) = 0;
    virtual void removeRegisteredDevice(const QVariantMap &message) = 0;
    // Who asked for offline mode is marked there (operation 20).
    [[nodiscard]] virtual QvOfflineService *offlineService() const = 0;
};

} // namespace qv::updater
