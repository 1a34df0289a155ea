#pragma once
// The updater's hub: owns the cloud client and the account services, starts
// account and device queries (managePelluxServices), dispatches every cloud
// reply (didReceiveResponse) and reports results to the login window. One
// instance, made by the application delegate; main thread.
//
// The collaborators (the configurator channel, the component groups, device
// detection, the download workers and the firmware classes) are interfaces
// that their code implements; tests hand in recording fakes. The methods under
// "Filled in elsewhere" belong to the sign-in, reachability, device arrival,
// update and firmware code; here they do nothing, and tests derive to record
// the calls.
#include "Common/QvKeychainServices.h"
#include "apps/updater/Components/QvInstallerServiceProtocol.h"
#include "apps/updater/MainClasses/QvBootDeviceProtocol.h"
#include "apps/updater/Firmware/QvConexantFWUpdater.h"
#include "apps/updater/Firmware/QvFWFileManager.h"
#include "apps/updater/Firmware/QvFWUpdaterProtocol.h"
#include "apps/updater/Firmware/QvUpdaterSheath.h"
#include "apps/updater/MainClasses/QvDeviceConnect.h"
#include "apps/updater/MainClasses/QvUpdaterCloudClient.h"
#include "apps/updater/QvComponentsUpdateMgr.h"
#include "apps/updater/QvWoWAddOnSyncer.h"
#include "apps/updater/QvUpdaterNotificationHandler.h"
#include "apps/updater/QvUpdaterNotificationHandlerDelegate.h"
#include "apps/updater/QvVardel3000FirmWare.h"
#include "apps/updater/Services/QvSyncService.h"
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvCoreMetaDataDelegate.h"
#include "apps/updater/Sync/QvDataSyncMainController.h"
#include "apps/updater/Sync/QvDataSyncService.h"
#include "apps/updater/Sync/QvMigrationService.h"
#include "apps/updater/Sync/QvOfflineService.h"
#include "apps/updater/Sync/QvSettingsArchive.h"
#include "frameworks/storage-sdk/Classes/Interface/QvPelluxStorageControllerDelegate.h"
#include "platform/foundation/Clock.h"
#include "platform/network/NetworkReachability.h"
#include "platform/session/SessionEvents.h"

#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QvSystemInfoUtility;

namespace qv {
class MainQueueTimer;
class SerialQueue;
}

namespace qv::updater {

class QvUpdaterAppDelegate;
class QvLoginService;
class QvUserService;
class QvProductService;
class QvDeviceManager;
class QvDeviceInfo;
class QvUploadLedger;
class QvControllerDownloadReports;
class QvInstallSWUpdateService;
class QvInstallerService;
class QvSWUpdateService;

class QvUpdaterMainController : public qv::sdk::QvPelluxStorageControllerDelegate,
                                public QvUpdaterNotificationHandlerDelegate,
                                public QvCoreMetaDataDelegate,
                                public QvBootDeviceProtocol,
                                public QvInstallerServiceProtocol,
                                public QvInstallSWUpdateServiceProtocol,
                                public QvWOWSyncAddonDelegate,
                                public QvMigrationServiceProtocol,
                                public QvFWMgrProtocol,
                                public QvFWUpdaterProtocol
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
        std::unique_ptr<qv::SessionEvents> sessionEvents;
        // The internet's reachability; none when it cannot be made.
        std::unique_ptr<qv::NetworkReachability> reachability;
        // The remembered account (the suite's keychain service when null).
        std::unique_ptr<qv::QvKeychainServices> keychain;
        // The system information of the sign-in upload (this computer's when empty).
        std::function<std::unique_ptr<QvSystemInfoUtility>()> makeSystemInfo;
        // The collaborators that the controller makes with itself as delegate;
        // a missing maker gives none, which the controller skips.
        template <class T>
        using Maker = std::function<std::unique_ptr<T>(QvUpdaterMainController &)>;
        Maker<QvUpdaterNotificationHandler> makeNotificationHandler;
        Maker<QvComponentsUpdateMgr> makeComponentsUpdateMgr;
        Maker<QvFWFileManager> makeFWFileManager;
        Maker<QvUpdaterSheath> makeFWUpdater;
        Maker<QvConexantFWUpdater> makeConexantFWUpdater;
        Maker<QvDeviceConnect> makeDeviceConnect;
        // A download worker with its index.
        std::function<std::unique_ptr<QvSyncService>(QvUpdaterMainController &, int)> makeSyncService;
        // One headset query object per question.
        std::function<std::unique_ptr<QvVardel3000FirmWare>()> makeVardel3000FirmWare;
        QvDeviceManager *deviceManager = nullptr; // the shared one when null
        const QvDeviceInfo *deviceInfo = nullptr; // the shared one when null
        // The program's: the storage client, the sync stand-ins and the login manager.
        static Services standIns();
        // The program's download worker: finished device batches go to the
        // installation, firmware packages to the firmware file manager.
        static std::unique_ptr<QvSyncService> packageSyncService(QvUpdaterMainController &controller, int index);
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
    void callShowLoginUI() override;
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
    // The cloud sync (CloudSync/QvUpdaterMainController+CloudSync.cpp):
    // keeps a settings change of the signed-in user for the next replay.
    int addOfflineData(const QVariantMap &record, int postType);
    // The session's offline mark, or offline data of the signed-in user.
    [[nodiscard]] bool hasOffline();
    // Whether the cloud's current timestamp differs from the user's last sync.
    [[nodiscard]] bool compareTimestamps();
    // The pulls (CloudSync/Pull/QvUpdaterMainController+Pull.cpp): the
    // cloud-or-local rule once the extraction's lists are in, whether a
    // connected product has no profile in the store, a found device's
    // local profiles into the in-memory settings.
    void doneProcessingTimeStamps();
    [[nodiscard]] bool isProductDataEmpty();
    void loadLocalDataForPID(quint16 productId);
    // Asks the configurator which of the two times to keep (operation 6).
    void postTimestampDiff(double localTimestamp);
    // The date text of the question, in the locale's order, calendar year.
    [[nodiscard]] static QString timestampText(double seconds, const QLocale &locale);
    // The settings-list request on its own: no credentials, progress or offline.
    void postGetSettingsList(const QVariantMap &request);
    // A reply to an upload or deletion: a refused one takes its settings-list
    // entry back and is kept for the next replay.
    void settleSettingReply(const QVariantMap &reply);
    // "PID" and "DeviceType" of the device's product for its tier documents.
    [[nodiscard]] QVariantMap tierDeviceFields(const QString &device) const;

    // The migration of older products' cloud profiles and the storing of
    // converted profiles and macros (QvUpdaterMainController+Migration.cpp).
    // True when the check request was sent.
    bool checkVelmoraMigrationForProduct(const QString &product);
    [[nodiscard]] bool isCheckingMigrationForProduct(const QString &product) const;
    // migrate: the cloud holds no profile of the product.
    void doneMigrationCheckForProduct(const QString &product, bool migrate);
    void doVelmoraMigrationForProduct(const QString &product);
    void doneWithMigratedProfileDict(const QVariantMap &items, const QString &product);
    void processMigrationServiceResponse(const QVariantMap &reply) override;
    // Items keyed by name: stored for the product and posted, in store order.
    // Both answer the number of items the store refused.
    int migrateProfileDict(const QVariantMap &items, const QString &product);
    int migrateMacroDict(const QVariantMap &items, const QString &product);
    // A free name in the style "name [n]"; null when the name is free itself.
    [[nodiscard]] static QString checkForDuplicateName(const QStringList &names, const QString &name);
    void notifyUIForDeviceList(const QVariantList &devices);
    void notifyUIForImportStatus(bool status);
    // Forgets the products' migration states (at sign-out).
    void clearMigrationStates();
    [[nodiscard]] QvMigrationService *migrationService() const { return _services.migration.get(); }
    // The import from another device builds its device list from these replies.
    void importDeviceListFromReply(const QVariantMap &reply);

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
    void runQueryDevices() override;
    [[nodiscard]] double deltaTimestamp() override { return _deltaTimeStamp; }
    // The account session (QvUpdaterMainController+Session.cpp). Virtual so
    // that tests of the dispatcher can record them instead.
    // True when no remembered account was found and nothing was started.
    virtual bool launchLoginScreens();
    // 1 not found, 2 found (the session's name and password are then set), 99 failure.
    int searchPelluxKeychain();
    [[nodiscard]] QString getLastUserName();
    virtual void loginUsingSDK(const QVariantMap &request);
    virtual void uploadSystemInfoToServerForUser(const QVariantMap &reply);
    virtual void processLoginSucceed(const QVariantMap &reply);
    virtual void switchUserCoreData(const QString &user);
    virtual void createUserCoreData(const QVariantMap &result);
    virtual void handleLoginTokenTimeout();
    void switchUser() override;
    virtual void logoutUserFromServer();
    virtual void logoutUser();
    void showLoginScreen();
    void getUserInfo() override;
    void changeUserPassword(const QVariantMap &message) override;
    virtual void deleteUser();
    void doneOnProcessingSyncData(bool done) override;
    void doneOnProcessingOffline(bool allDone) override;

    // Reachability and the offline switch (QvUpdaterMainController+Reachability.cpp).
    virtual void checkForNetworkReachability();
    void networkStatusChanges();
    void handleServerReachabilityCaseWithStatus(bool reachable, const QVariantMap &reply) override;
    void goOfflineMode(const QVariantMap &message) override;
    void notifyUIForConnectivityStatus() override;
    virtual void startReachabilityNotifier();
    virtual void stopReachabilityNotifier();

    // The account services (QvUpdaterMainController+AccountServices.cpp).
    void getProductRedemptionCode(const QVariantMap &message) override;
    void sendUserFeedbackWithInfo(const QVariantMap &message) override;
    void registerWarrantyInfo(const QVariantMap &message) override;
    void getUserInformationFromServer() override;
    void updateUserInfoToServer(const QVariantMap &message) override;
    void getAllRegisteredDevices(const QVariantMap &message) override;
    void getSpecifiedDeviceRegistrationStatus(const QVariantMap &message) override;
    void removeRegisteredDevice(const QVariantMap &message) override;
    virtual void notifyUIForRedemptionCode(const QVariantMap &reply);
    // The feedback attachment when it is the configurator's log archive; empty otherwise.
    [[nodiscard]] static QString acceptedFeedbackAttachment(const QString &path);

    // Filled in elsewhere.
    virtual void queryHighestTimestamp(bool extract);
    virtual void refreshProductSettingsList();
    virtual void checkForPluginAvailability();
    // Operations 4 and 19 (QvUpdaterMainController+AddOns.cpp).
    void callSyncerResponse(const QVariantMap &message) override;
    void callGetAddonStatus() override;
    void timeStampDiffAction(const QVariantMap &answer) override;
    // The imports from another device (QvUpdaterMainController+DeviceImport.cpp)
    // and the settings archive (QvUpdaterMainController+Archive.cpp).
    void getImportDeviceListActionFromConfigurator(const QVariantMap &request) override;
    void importProfilesFromDevice(const QVariantMap &request) override;
    void processImportProfilesFromDeviceResponse(const QVariantMap &reply) override;
    void processImportMacrosFromDeviceResponse(const QVariantMap &reply) override;
    void importSettingsFromFile(const QVariantMap &request) override;
    void exportSettingsToFile(const QVariantMap &request) override;
    // The archive operations with their outcome (also qv-sync's way in).
    QvSettingsArchive::Outcome importSettingsArchive(const QVariantMap &request);
    QvSettingsArchive::Outcome exportSettingsArchive(const QVariantMap &request);
    // The asking device's "DEVICE_PID" -> its device-list request.
    QVariantMap mDeviceListRequestInfoFromUI;
    // Device arrival and removal (QvUpdaterMainController+Devices.cpp).
    void deviceFound(const QVariantList &devices) override;
    void informDeviceRemovalClient(const QVariantMap &device) override;
    void noDeviceFound() override;
    void deviceFoundForPID(quint16 productId) override;
    // The firmware update flow (MainClasses/QvUpdaterMainController+Flashing.cpp):
    // a bootloader that showed up, the forced start once its firmware is
    // unpacked, the flashing runs on the flashing queue, the flashers'
    // device access and their reports as signal 20.
    void downloadFWForBootLoaderDevicesWithPID(quint16 productId) override;
    void startFlashing() override;
    bool connectToDevice(quint16 productId) override;
    int writeToDevice(quint8 request, quint16 value, quint16 index, quint16 length, quint8 *data) override;
    int readFromDevice(quint8 request, quint16 value, quint16 index, quint16 length, quint8 *data) override;
    void postupdateBar(double points, bool isFinish, const QString &productName) override;
    void postFWUpdaterCancelledWithProductName(const QString &productName) override;
    bool isThisDeviceConnected(quint16 productId) override;
    void setFWUpdatingCancelled() override;
    [[nodiscard]] QvUpdaterSheath *fwUpdater() const { return _fwUpdater.get(); }
    [[nodiscard]] QvConexantFWUpdater *conexantFWUpdater() const { return _conexantFWUpdater.get(); }
    [[nodiscard]] QvFWFileManager *fwFileManager() const { return _qvFWFileMgr.get(); }
    // Tests: waits until no flashing run is left on the flashing queue.
    void waitForFlashing();
    void removeInSupportedDevicesArray(quint16 productId);
    // Dictionaries with "PID" (number), "SN" and "VID": one cloud report each.
    virtual void createDevicePluginPost(const QVariantList &devices);
    void createDevicePlugoutPost(const QVariantList &devices);
    [[nodiscard]] bool checkifconnected(const QString &productName);
    [[nodiscard]] bool checkifconnectedUsingBluetooth(const QString &productName);
    // QvUpdaterMainController+PlugIns.cpp: the edition's plug-in resources
    // are installed (product id and edition id as text).
    [[nodiscard]] virtual bool isEditionInstalledForPID(const QString &productId, const QString &editionId);
    // The products the installed HID driver does not cover become new devices.
    virtual void checkProductIDPersonalities(const QString &displayName, const QVariantMap &contents, int worker);
    // Firmware packages and versions (MainClasses/QvUpdaterMainController+Firmware.cpp):
    // the download of a product reply's firmware component, the downloaded
    // package handed to the file manager, and the devices' versions in its list.
    virtual void getFWFileForDevice(const QVariantMap &contents, const QString &deviceName, quint16 productId);
    void detectedFWFilePath(const QString &path, quint16 productId, const QString &fwVersion,
                            const QString &productName);
    void informFinishDLFWOnly();
    void runGetDeviceFW() override;
    void getDeviceFWVersion();
    // Null when the device does not answer.
    [[nodiscard]] QString getFWVersionForDevice(quint16 productId);

    // The software update flow (MainClasses/QvUpdaterMainController+SoftwareUpdate.cpp):
    // the update check, the user's selection worked through one firmware
    // entry at a time and then the software, the new-device packages, and the
    // installers' reports.
    void fetchForSWUpdates() override;
    void installAllUpdatesActionFromConfigurator() override;
    void installNewDevicesActionFromConfigurator(const QVariantMap &message) override;
    void installNewVelmora20DevicesActionFromConfigurator(const QVariantMap &message) override;
    virtual void updateLauncher();
    // Fills the selection's software downloads ({"DownloadURL", "Name"}) and
    // their byte total; returns the first firmware entry to update, taken out
    // of the selection (firmware then true), or an empty map.
    QVariantMap isFWAvailable(QVariantList &downloads, quint64 &totalBytes, bool &firmware);
    virtual void installNewDevicesUpdates(const QVariantList &downloads, qint32 totalBytes);
    virtual void deleteObjectsInContainers(bool cancelDownloads);
    void performInstallUpdates(const QStringList &packages, quint16 productId, const QString &productName,
                               quint8 serviceIndex);
    void performInstallationForSWUpdates(const QStringList &packages, int currentComponentCountOperated);
    void postInstallUpdate(int total, int done, quint16 productId, const QString &productName,
                           bool isFinish) override;
    void informSuccessInstallationForPID(quint16 productId, quint8 index) override;
    void informFailedInstallationForPID(quint16 productId, quint8 index, const QStringList &messages) override;
    void postSWUpdateInstallStatus(unsigned done, unsigned expected, bool isFinish) override;
    void informSuccessDLandInstallSWUpdate() override;
    void informFailedSWUpdate(const QStringList &messages) override;
    // The configuration store file and the backup copy made beside it
    // before an update that replaces the store component.
    [[nodiscard]] static QString dataStorePath();
    [[nodiscard]] static QString dataStoreBackupPath();
    [[nodiscard]] QvSWUpdateService *swUpdateService() const { return _swUpdateServiceController.get(); }
    [[nodiscard]] QvInstallSWUpdateService *installSWUpdateService() const
    {
        return _installSWUpdateController.get();
    }
    [[nodiscard]] const std::vector<std::unique_ptr<QvInstallerService>> &installerServices() const
    {
        return _installerContainer;
    }

    // The game add-ons and the update notice (QvUpdaterMainController+AddOns.cpp).
    // The forwarders to the add-on syncer do nothing for an empty record.
    void syncAddOnDataWithAddOn(const QVariantMap &record);
    void addToLocalAddOns(const QVariantMap &record);
    void addToMigrateAddOns(const QVariantMap &record);
    [[nodiscard]] QVariantList localAddOns() const;
    [[nodiscard]] QVariantList toMigrateAddOns() const;
    [[nodiscard]] std::optional<QVariantMap> localAddOnFromPID(const QString &productId) const;
    std::optional<QStringList> productArrayPIDs() override;
    virtual void updateAddOnDeviceLoader();
    // The add-on's cloud items, each queued as one post.
    void postLuaToPellux(const QVariantMap &item) override;
    void postAddonSyncTick(const QVariantMap &item) override;
    void removeAddOnFromPellux(const QVariantMap &item) override;
    int postWoWAccountName(const QVariantMap &item) override;
    // The pulled add-on settings handed to the add-on syncer.
    void updateAddOnDataWithAddOn(const QVariantMap &record);
    void updateAddOnWithMigrateAddOn(const QVariantMap &record);
    void finalizeAddOnQuery();
    void finalizeAddOnMigration();
    // "compname" -> add-on record for every connected product with an add-on.
    [[nodiscard]] QVariantMap supportedAddOnsBasedOnConnectedProducts();
    void informAboutWOWzipPath(const QString &path);
    bool unzipDownloadedFiles();
    [[nodiscard]] QvWoWAddOnSyncer *addOnSyncer() const { return _services.addOnSyncer.get(); }
    // Operations 10 and 3: the offered updates and their patch note.
    virtual void notifyUIForSWUpdates();
    // Operation 5: the connected devices.
    void postActiveProductIDToPellux() override;
    // Whether the configurator holds its session-bus name.
    [[nodiscard]] virtual bool isConfiguratorRunning() const;

    // A quick setting chosen in the status menu (QvUpdaterMainController+MenuSettings.cpp).
    virtual void menuSettingModified(const QVariant &choice);

    // The configurator channel: the operation and its keys.
    void postPelluxUIResponse(int operation, const QVariantMap &keys);
    // Device detection: a new detector listening, replacing any earlier one; none.
    void startDeviceDetection();
    void stopDeviceDetection();
    [[nodiscard]] bool hasDeviceDetection() const { return _deviceConnect != nullptr; }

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
    bool _isRefreshingToken = false;
    bool _pendingLogout = false;
    bool _fromLoginSwitch = false;
    bool _pendingProductGetCall = false;
    double _deltaTimeStamp = 0;
    bool isThisResponseToSystemInfoUpload = false;
    int _callSync = 0;
    int _callSyncGet = 0;
    int _postedGetSettingsList = 0;
    int _endedGetSettingsList = 0;
    int _addDeleteItems = 0;
    int _postedBatchUpdate = 0; // store batches open
    int _numProductVelmoraMigration = 0;
    int _isOnProductVelmoraMigration = 0;
    int _addedSrvcObjs = 0;
    int _pendingListQueries = 0;
    quint16 _newDevicePendingUpdatePID = 0;
    // The software update flow's state.
    QVariantMap _userUpdateInformation;
    QStringList _upgradedComponent;
    bool _isRestartRequired = false;
    bool _isDataStoreDeleteRequired = false;
    bool _isKextDeleteRequired = false;
    bool _fwupdateCancelled = false;
    // Some package of the suite update was refused or not installed.
    bool _swUpdateInstallFailed = false;
    QString _forceFlashProductName;
    quint16 _forceFlashProductID = 0;
    bool _forceFlashFW = false;
    QVariantMap _loginSuccessInfo;
    QVariantList _supportedDevices;
    QVariantList _endedBatch;
    QVariantMap _unregisteredDevices;
    // Product name to its migration state; the running import's request.
    QVariantMap _productsOnVelmoraMigration;
    QVariantMap _mImportSettingsInformation;

    [[nodiscard]] QvUpdaterCloudClient *cloudClient() const { return _storageSDKInterface.get(); }
    [[nodiscard]] bool hasLoginTokenTimer() const;
    [[nodiscard]] QvCoreDataController *coreDataController() const { return _services.coreData.get(); }
    [[nodiscard]] QvDataSyncMainController *dataSyncController() const { return _services.dataSync.get(); }
    [[nodiscard]] QvOfflineService *offlineService() const override { return _services.offline.get(); }
    [[nodiscard]] qv::QvKeychainServices &keychain() const { return *_keychainController; }
    [[nodiscard]] bool hasLogoutTimer() const;
    [[nodiscard]] QvUserService &userService() const { return *_userServiceController; }
    [[nodiscard]] QvUpdaterNotificationHandler *notificationHandler() const { return _notificationHandler.get(); }
    [[nodiscard]] QvComponentsUpdateMgr *componentsUpdater() const { return _componentsUpdaterController.get(); }
    [[nodiscard]] QvDeviceConnect *deviceConnect() const { return _deviceConnect.get(); }
    [[nodiscard]] const std::vector<std::unique_ptr<QvSyncService>> &syncServices() const
    {
        return _syncServiceContainer;
    }
    [[nodiscard]] QvUpdaterAppDelegate *delegate() const { return _delegate; }
    void dropCloudClient();
    void ensureCloudClient();

private:
    friend class QvMainControllerPullDelegate;
    void uploadOfflineData();
    void downloadCloudSettings();
    // Reply handlers (QvUpdaterMainController+Replies.cpp, +DeviceSetup.cpp).
    void handleLoginReply(const QVariantMap &reply);
    void handlePasswordChangeReply(const QVariantMap &reply);
    void handleSettingsListReply(const QVariantMap &reply);
    void handleSettingDeleteReply(const QVariantMap &reply);
    void handleDeviceSetupReply(const QVariantMap &reply);
    void handleComponentReply(const QVariantMap &reply);
    void finishSyncGet();
    // The configurator's syncing window closes unless timestamps are being queried.
    void clearSyncingWindowUnlessQueryingTimestamps();
    // The serial number for the plug-in report; null when it cannot be read.
    [[nodiscard]] QString serialNumberForProduct(quint16 productId, const QString &deviceType);
    // Makes a download worker for the product; its index.
    int addDownloadWorker(quint16 productId, const QString &name);
    void scheduleLoginTokenTimer();
    // A timer in the slot that runs the method once after the delay.
    void scheduleOneShot(std::unique_ptr<qv::MainQueueTimer> &slot, qv::Clock::Duration delay,
                         void (QvUpdaterMainController::*event)());
    // The silent sign-in of a renewal or a reconnection: true when it was
    // started (credentials at hand).
    bool signInAgainWithCredentials();
    // Notes a settings upload or deletion for its reply, writing or removing
    // its settings-list entry as the request starts.
    void recordUpload(const QVariantMap &item, int postType);
    // Queues one post of the request on the operation queue.
    void enqueuePost(const QVariantMap &request, int postType);
    void addDeviceUnlessStored(const QString &name, int pid);
    // Signed in and either offline or in offline mode: restores the
    // product's stored offline settings.
    void restoreOfflineSettings(quint16 productId);
    void queueDeviceReports(const QVariantList &devices, int postType);
    // Runs one queued request after the earlier ones, on the main queue.
    void enqueueOperation(std::function<void()> work);
    [[nodiscard]] QvDeviceManager &deviceManager() const;
    [[nodiscard]] const QvDeviceInfo &deviceInfo() const;
    [[nodiscard]] QStringList excludedSetupProductNames() const;

    // The software update flow's own steps.
    void startSoftwareDownloads(const QVariantList &downloads, quint64 totalBytes, bool removeOldDriver);
    void postSWUpdateSignal(const QVariantMap &keys);
    void backUpDataStore();
    void startFirmwareUpdate(const QVariantMap &entry);
    // The firmware flow's own steps.
    void forceFlashStart();
    void runFlasher(std::function<int()> run);
    void finishFlashingRun(int result, bool reported);
    void endFirmwareUpdateAsCancelled(const QString &productName);
    std::shared_ptr<QvUpdaterSheath> makeBootloaderFlasher();
    void postFirmwareSignal(const QVariantMap &keys);
    void finishDeviceInstallation(quint16 productId);
    // The import from another device's own steps: its items stored for the
    // target, and its end with the status answered.
    void storeImportFromDevice(const QVariantMap &contents, const QString &target);
    void endImportFromDevice(bool status, const QString &reason = {});
    // The source's settings list while the macros its profiles play are
    // asked for, with the import request it belongs to.
    struct ImportWaitingForMacros
    {
        QVariantMap request;
        QVariantMap contents;
        QStringList macros; // their UUIDs
    };
    std::optional<ImportWaitingForMacros> _importWaitingForMacros;

    QvUpdaterAppDelegate *_delegate;
    Services _services;
    std::unique_ptr<QvUpdaterCloudClient> _storageSDKInterface;
    std::unique_ptr<QvLoginService> _loginServiceController;
    std::unique_ptr<QvUserService> _userServiceController;
    std::unique_ptr<QvProductService> _productServiceController;
    std::unique_ptr<QvUpdaterNotificationHandler> _notificationHandler;
    std::unique_ptr<QvComponentsUpdateMgr> _componentsUpdaterController;
    std::unique_ptr<QvFWFileManager> _qvFWFileMgr;
    std::shared_ptr<QvUpdaterSheath> _fwUpdater;
    std::shared_ptr<QvConexantFWUpdater> _conexantFWUpdater;
    // The firmware components whose downloads run, by product: their checks.
    QMap<quint16, QVariantMap> _fwPackageRecords;
    // The running flashing run made a finished or cancellation report.
    std::atomic<bool> _flashReported = false;
    std::unique_ptr<QvDeviceConnect> _deviceConnect;
    std::vector<std::unique_ptr<QvSyncService>> _syncServiceContainer;
    std::unique_ptr<QvControllerDownloadReports> _swUpdateReports;
    std::unique_ptr<QvSWUpdateService> _swUpdateServiceController;
    std::unique_ptr<QvInstallSWUpdateService> _installSWUpdateController;
    std::vector<std::unique_ptr<QvInstallerService>> _installerContainer;
    std::unique_ptr<qv::MainQueueTimer> _loginTokenTimer;
    std::unique_ptr<qv::MainQueueTimer> _logoutTimer;
    std::unique_ptr<qv::MainQueueTimer> _switchUserTimer;
    std::unique_ptr<qv::QvKeychainServices> _keychainController;
    std::shared_ptr<QvUploadLedger> _uploadLedger;
    // Lets work queued on the main queue find out that the controller is gone.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
    // Last: its running flashing run ends before the rest goes.
    std::unique_ptr<qv::SerialQueue> _flashQueue;
};

} // namespace qv::updater
