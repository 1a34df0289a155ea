#pragma once
// The updater's hub: owns the cloud client and the account services, starts
// account and device queries (managePelluxServices), dispatches every cloud
// reply (didReceiveResponse) and reports results to the login window. One
// instance, made by the application delegate; main thread.
//
// The methods under "Filled in elsewhere" belong to the sign-in, channel,
// reachability, device detection, update and firmware code; here they do
// nothing, and tests derive to record the calls.
#include "apps/updater/MainClasses/QvCoreMetaDataDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterCloudClient.h"
#include "apps/updater/MainClasses/QvPowerEvents.h"
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/Sync/QvDataSyncMainController.h"
#include "apps/updater/Sync/QvDataSyncService.h"
#include "apps/updater/Sync/QvMigrationService.h"
#include "apps/updater/Sync/QvOfflineService.h"
#include "apps/updater/Sync/QvWoWAddOnSyncer.h"
#include "frameworks/storage-sdk/Classes/Interface/QvPelluxStorageControllerDelegate.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace qv {
class MainQueueTimer;
}

namespace qv::updater {

class QvUpdaterAppDelegate;
class QvLoginService;
class QvUserService;
class QvProductService;
class QvDeviceManager;
class QvDeviceInfo;

class QvUpdaterMainController : public qv::sdk::QvPelluxStorageControllerDelegate, public QvCoreMetaDataDelegate
{
public:
    struct Services
    {
        std::function<std::unique_ptr<QvUpdaterCloudClient>()> makeCloudClient;
        std::unique_ptr<QvCoreDataController> coreData;
        std::unique_ptr<QvDataSyncMainController> dataSync;
        std::unique_ptr<QvOfflineService> offline;
        std::unique_ptr<QvDataSyncService> syncData;
        std::unique_ptr<QvWoWAddOnSyncer> addOnSyncer;
        std::unique_ptr<QvMigrationService> migration;
        std::unique_ptr<QvPowerEvents> powerEvents;
        QvDeviceManager *deviceManager = nullptr; // the shared one when null
        const QvDeviceInfo *deviceInfo = nullptr; // the shared one when null
        // The program's: the storage client, the sync stand-ins and the login manager.
        static Services standIns();
    };

    QvUpdaterMainController(QvUpdaterAppDelegate *delegate, Services services);
    ~QvUpdaterMainController() override;
    QvUpdaterMainController(const QvUpdaterMainController &) = delete;
    QvUpdaterMainController &operator=(const QvUpdaterMainController &) = delete;

    // [0] the request dictionary, [1] the operation number.
    void managePelluxServices(const QVariantList &request);
    void getSyncGetToSDK(const QVariantMap &request);
    void sendProductGetForPellux(const QVariantMap &request);
    void createUserUsingSDK(const QVariantMap &request);
    void updateUserUsingSDK(const QVariantMap &request);
    void postGeneralError(unsigned kind, const QVariantMap &objects);
    void checkAppLaunch();
    void receiveSleepNote();
    void receiveWakeNote();
    void receivePowerOffNote();
    void callShowLoginUI();
    // The device query of operations 4 and 1001; empty without "Device Product ID".
    [[nodiscard]] QVariantMap deviceQuery(const QVariantMap &input, int operation);

    void didReceiveResponse(const QVariantMap &reply) override;

    // Cloud posting (QvUpdaterMainController+Posting.cpp).
    int postDataToPellux(const QVariantMap &request, int postType);
    void callSyncingProgress(bool syncing, quint16 productId);
    void postDonetoMainNavigation();
    void postSyncingSettingsToMainNavigation();
    [[nodiscard]] bool hasOfflineData();
    // Sets the current user's offline-data login status when the user has an entry.
    void changeOfflineDataLoginStatus(bool loggedIn);
    // The user's last online sync time; 2 when there is no user or no
    // offline entry for the user, else 0. An empty user is the current one.
    int writeLatestTimeStampToPlist(const QString &user, const QVariant &timestamp);

    // The store side (QvUpdaterMainController+Store.cpp): cloud items into
    // the store by StorePostType, and the store's batch notices per device.
    int postDataToCoreData(const QVariantMap &item, int postType);
    // A cloud entry ("Product", "Name", "Path", "Contents" as Base64) as a
    // store item; 2 when a field is missing.
    int postOfflineToCD(const QVariantMap &entry, int postType);
    void callCDBatchUpdateStartForDevice(const QString &device);
    void callCDBatchUpdateEndForDevice(const QString &device);
    void postEndedForAllDevices();
    void postEndBatchForSpecific();
    // Settings-list entries keyed by "Name" without ".xml".
    static QVariantMap createDictListFromArrayList(const QVariantList &entries);
    // The codec forwarders: document text to dictionary (empty for none).
    virtual QVariantMap callMacroXMLconverter(const QString &document);
    virtual QVariantMap callProfileXMLconverter(const QString &document);
    // Connected products' store names (the device detection's).
    [[nodiscard]] virtual QStringList connectedProductNames() const { return {}; }

    // What the store bridge asks of the controller.
    qint32 dataChangesFromCoreData(const QVariantMap &change, const QVariantMap &allItems,
                                   const QVariantList &settingsList, int changeType) override;
    void menuItemChangesFromCoreData(const QVariantMap &change, int changeType) override;
    [[nodiscard]] bool isConnected() override;
    void doneOnProcessingOffline(const QString &user) override;
    void runQueryDevices() override;
    void doneOnProcessingSyncData(const QVariantMap &result) override;
    [[nodiscard]] double deltaTimestamp() override { return _deltaTimeStamp; }

    // Filled in elsewhere.
    virtual void checkForNetworkReachability() {}
    virtual void startReachabilityNotifier() {}
    virtual void stopReachabilityNotifier() {}
    virtual void handleServerReachabilityCaseWithStatus(bool, const QVariantMap &) {}
    virtual void launchLoginScreens() {}
    virtual void deleteUser() {}
    virtual void logoutUser() {}
    virtual void logoutUserFromServer() {}
    virtual void loginUsingSDK(const QVariantMap &) {}
    virtual void switchUserCoreData(const QString &) {}
    virtual void createUserCoreData(const QVariantMap &) {}
    virtual void uploadSystemInfoToServerForUser(const QVariantMap &) {}
    virtual void processLoginSucceed(const QVariantMap &) {}
    virtual void handleLoginTokenTimeout() {}
    // Replaces the remembered account's keychain item after a password change.
    virtual void storeChangedPassword(const QString &, const QString &) {}
    virtual void notifyUIForRedemptionCode(const QVariantMap &) {}
    virtual void fetchForSWUpdates() {}
    virtual void updateAddOnDeviceLoader() {}
    virtual void queryHighestTimestamp(bool) {}
    // The configurator channel: operation and its dictionary.
    virtual void postPelluxUIResponse(int, const QVariantMap &) {}
    virtual void postGetUserInfoToConfiguratorWithInfo(const QVariantMap &) {}
    virtual void postFeedbackDoneToConfiguratorWithInfo(const QVariantMap &) {}
    virtual void postSendWarrantyRegistrationDoneToConfiguratorWithInfo(const QVariantMap &) {}
    virtual void postGetWarrantyRegistrationDoneToConfiguratorWithInfo(const QVariantMap &) {}
    // Device detection and access.
    virtual void startDeviceDetection() {}
    virtual void stopDeviceDetection() {}
    [[nodiscard]] virtual bool hasDeviceDetection() const { return false; }
    [[nodiscard]] virtual QString getDeviceEditionId(quint16) { return {}; }
    // The serial number of a connected product; empty when unknown.
    [[nodiscard]] virtual QString serialNumberForProduct(quint16, const QString &) { return {}; }
    virtual void createDevicePluginPost(const QVariantList &) {}
    [[nodiscard]] virtual bool isEditionInstalledForPID(const QString &, const QString &) { return true; }
    virtual void checkProductIDPersonalities(const QString &, const QVariantMap &, int) {}
    // Components, downloads and firmware.
    virtual void groupProductGetReply(const QVariantMap &) {}
    [[nodiscard]] virtual bool newDeviceUpdatePending() const { return false; }
    virtual void installNewDeviceUpdatesFromContents(const QVariantMap &) {}
    virtual void getFWFileForDevice(const QVariantMap &, const QString &, quint16) {}
    // Makes a download worker for the product; its index.
    virtual int addDownloadWorker(quint16, const QString &) { return _addedSrvcObjs++; }

    // State read by tests and by the code filled in elsewhere.
    QString _userID;
    QString _loginToken;
    QString _userName;
    QString _userPassword;
    QString _newUserPassword;
    bool _isOnline = true;
    bool _isLogin = false;
    bool _didLogin = false;
    bool _rememberMeState = false;
    bool _launchApp = false;
    bool _hasOffline = false;
    bool _isTokenInvalid = false;
    bool _toRenewToken = false;
    bool _refreshedToken = false;
    bool _loginFromLaunch = false;
    bool _isProcessingOffline = false;
    bool _isUpdatingFW = false;
    bool isThisResponseToSystemInfoUpload = false;
    int _callSync = 0;
    int _callSyncGet = 0;
    int _postedGetSettingsList = 0;
    int _endedGetSettingsList = 0;
    int _addDeleteItems = 0;
    int _postedBatchUpdate = 0; // store batches open
    double _deltaTimeStamp = 0; // local clock minus the cloud's, seconds
    int _numProductVelmoraMigration = 0;
    int _isOnProductVelmoraMigration = 0;
    int _addedSrvcObjs = 0;
    int _pendingListQueries = 0;
    QVariantMap _loginSuccessInfo;
    QVariantList _supportedDevices;
    QVariantList _endedBatch;
    QVariantMap _unregisteredDevices;

    [[nodiscard]] QvUpdaterCloudClient *cloudClient() const { return _storageSDKInterface.get(); }
    [[nodiscard]] bool hasLoginTokenTimer() const;
    [[nodiscard]] QvCoreDataController *coreDataController() const { return _services.coreData.get(); }
    [[nodiscard]] QvDataSyncMainController *dataSyncController() const { return _services.dataSync.get(); }
    [[nodiscard]] QvOfflineService *offlineService() const { return _services.offline.get(); }
    [[nodiscard]] QvUserService &userService() const { return *_userServiceController; }
    [[nodiscard]] QvUpdaterAppDelegate *delegate() const { return _delegate; }
    void dropCloudClient();
    void ensureCloudClient();

private:
    // Reply handlers (QvUpdaterMainController+Replies.cpp, +DeviceSetup.cpp).
    void handleLoginReply(const QVariantMap &reply);
    void handlePasswordChangeReply(const QVariantMap &reply);
    void handleSettingsListReply(const QVariantMap &reply);
    void handleSettingDeleteReply(const QVariantMap &reply);
    void handleDeviceSetupReply(const QVariantMap &reply);
    void handleComponentReply(const QVariantMap &reply);
    void finishSyncGet();
    void scheduleLoginTokenTimer();
    // Runs one queued request after the earlier ones, on the main queue.
    void enqueueOperation(std::function<void()> work);
    [[nodiscard]] QvDeviceManager &deviceManager() const;
    [[nodiscard]] const QvDeviceInfo &deviceInfo() const;
    [[nodiscard]] QStringList excludedSetupProductNames() const;

    QvUpdaterAppDelegate *_delegate;
    Services _services;
    std::unique_ptr<QvUpdaterCloudClient> _storageSDKInterface;
    std::unique_ptr<QvLoginService> _loginServiceController;
    std::unique_ptr<QvUserService> _userServiceController;
    std::unique_ptr<QvProductService> _productServiceController;
    std::unique_ptr<qv::MainQueueTimer> _loginTokenTimer;
    // Lets work queued on the main queue find out that the controller is gone.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

} // namespace qv::updater
