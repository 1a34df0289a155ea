#pragma once
// The configurator's main window controller, one object for the whole run.
// Its sources are split by subject: MainViewController.cpp (start sequence,
// window buttons), MainViewControllerUpdaterChannel.cpp (the updater's
// messages), MainViewControllerDriverApproval.cpp (whether the HID
// driver host needs the user's approval) and
// MainViewControllerProductSelector.cpp (the device tiles),
// MainViewControllerPluginHost.cpp (installed products and their plug-ins),
// MainViewControllerConnectedDevices.cpp (which devices are connected
// and which one is shown), MainViewControllerAccount.cpp and
// MainViewControllerCloudSync.cpp (the account, offline mode and the cloud
// settings prompts), MainViewControllerUpdateNotice.cpp (software
// updates), MainViewControllerWarranty.cpp (the warranty notice, window
// and status queries), MainViewControllerPreferences.cpp,
// MainViewControllerFeedback.cpp and MainViewControllerRedemption.cpp
// (settings, feedback and promotion codes; their views in
// MainViewControllerHelpViews.cpp). Main thread,
// except the queries and callbacks the plug-in interface calls on its reply
// queue and the tile queue's edition waits.

#include "apps/configurator/QvPluginInterfaceDelegate.h"
#include "apps/configurator/app/QvConditionLock.h"
#include "apps/configurator/app/QvPluginBundleLoader.h"
#include "apps/configurator/app/QvProductSelectorViewControllerDelegate.h"
#include "apps/configurator/sdk/QvConfiguratorOperationDelegate.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableLabelTextFieldDelegate.h"

#include <QPointer>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QThreadPool>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class QLabel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QvTextFieldWithLink;
class QMouseEvent;
class QvConfiguratorPluginController;
class QvBigAlertWindow;
class QvBigButtonCell;
class QvBigWindow;
class QvBreathingButton;
class QvCircularProgressView;
class QvLoginPopUpButton;
class QvNotificationViewController;
class QvPlainButton;
class QvPopupWindowWithTBG;
class QvSecureTextField;
class QvClickableLabelTextField;
class QvDriverProbe;
class QvMainWindowNib;
class QvPluginInterface;
class QvProductSelectorViewController;
class QvUpdaterChannelPoster;
class QvUpdaterIdentity;
class QvPopupWindowWithTBG;
class QvWarrantyViewController;
class QvWarrantyViewControllerHost;
namespace qv {
struct Notification;
class UserDefaults;
class MainQueueTimer;
}

class MainViewController : public QvConfiguratorOperationDelegate,
                           public QvPluginInterfaceDelegate,
                           public QvClickableLabelTextFieldDelegate,
                           public QvProductSelectorViewControllerDelegate
{
    Q_OBJECT

public:
    // What the controller works with; tests put fakes in.
    struct Services
    {
        std::shared_ptr<QvUpdaterChannelPoster> poster;
        // The owner of the updater's bus name; null accepts every sender (tests
        // that post in-process).
        std::shared_ptr<QvUpdaterIdentity> updater;
        // The owner of the engine's bus name, whose device notices alone are
        // taken; null accepts every sender (tests that post in-process).
        std::shared_ptr<QvUpdaterIdentity> engine;
        std::shared_ptr<QvDriverProbe> driverProbe;
        // Ends the application (default: QCoreApplication::exit(0)).
        std::function<void()> terminate;
        // Whether the engine link is made at start.
        bool createPluginInterface = true;
    };

    static constexpr const char *kDefaultsDomain = "com.quorvikhub.QuorvikVelmora";

    MainViewController(QvMainWindowNib &nib, Services services);
    ~MainViewController() override;

    // The start sequence.
    void awakeFromNib();

    // Window buttons.
    void clickCloseButton(QWidget *sender);
    void clickMinimizeButton(QWidget *sender);
    void clickHelpButton(QWidget *sender);
    void invalidateMessagePortOfPluginInterface();
    [[nodiscard]] QString getDeviceBackend() const { return {}; }

    // The updater channel.
    void rcvOperationFromUpdaterNotification(const QVariantMap &userInfo, const QString &sender);
    void postUpdaterOperation(int operation, const QVariantMap &keys = {});
    void activateApp();

    // Driver approval.
    bool driverNeedsApprovalToLoad();
    bool isDriverLoaded();
    int getConnectedDevicesFromUpdater();
    void setupOpenSecurityAndPrivacyTextView();
    void showSecurityAndPrivacyPreferences();
    void showDriverApprovalNotice();

    // Filled with the login controls, plug-in host, warranty,
    // update notices and redemption windows.
    void setupLoginControls();
    void setOfflineModeFlag();
    void setLastOfflineTimestampControls();
    void processChangeUserStatus(const QVariantMap &userInfo);
    void processSoftwareUpdateNotice(const QVariantMap &userInfo);
    void processFullUpdateNotice(const QVariantMap &userInfo);
    void processConnectedDevicesFromUpdater(const QVariantMap &) {}
    void processSettingsConflict(const QVariantMap &userInfo);
    void closeSyncingInProgressWindow();

    // Account and offline mode (MainViewControllerAccount.cpp; the cloud
    // settings prompts in MainViewControllerCloudSync.cpp, the prompts'
    // views in MainViewControllerAccountViews.cpp).
    void loginPopUpButtonAction(QvLoginPopUpButton *sender, int chosenIndex);
    void mouseDownEvent(QMouseEvent *event) override;
    void mouseUpEvent(QMouseEvent *event) override;
    void showChangePasswordWindow(QWidget *sender);
    void changePasswordOKBtnClicked();
    void changePasswordCancelBtnClicked();
    void controlTextDidChange();
    void showChangeUserWindow(QWidget *sender);
    void switchUserOKBtnClicked();
    void switchUserCancelBtnClicked();
    void changeUserGoOnline();
    void showOfflineNotificationPopupWindow();
    void proceedToGoOffline();
    void cancelGoOffline();
    // In offline mode: keeps the action, run on the target (held weakly)
    // once the user goes online, and asks; otherwise nothing happens.
    void showOfflineModePromptIfNeededWithTarget(QObject *target, std::function<void(QObject &)> action);
    // The plug-ins' form: the slot or invokable method of that name, with
    // the object as its one argument when it is valid.
    Q_INVOKABLE void showOfflineModePromptIfNeededWithTarget(QObject *target, const QByteArray &selector,
                                                             const QVariant &object);
    // The prompt without an action (a waiting one is dropped).
    Q_INVOKABLE void showOfflineModePromptWindow();
    void proceedToGoOnline();
    void cancelGoOnline();
    void syncNow();
    Q_INVOKABLE bool getOfflineState() const { return !mNetworkStatusIsOnline; }
    Q_INVOKABLE bool getGoOfflineState() const { return mOfflineModeFlag; }
    [[nodiscard]] std::optional<QVariantMap> getOfflineDataOfCurrentUser() const;
    [[nodiscard]] QString getDateStringFromTimeStamp() const;
    void showConflictingComponentNotificationWithInfo(const QVariantMap &info);
    void selectSyncCloudSettings();
    void selectSyncLocalSettings();
    void cancelSyncSettingsSelection();
    void showSyncingInProgressWindow();
    void fadeLoginWindow(QWidget *window);
    [[nodiscard]] bool hasDeferredOfflineAction() const { return static_cast<bool>(mOfflineAction); }

    // Software updates (MainViewControllerUpdateNotice.cpp).
    void clickUpdateButton(QWidget *sender);
    void showNewNotificationWindow();
    void clickCloseNoUpdateNotification();
    void clickOKNoUpdateNotification();
    void performUpdateNow();
    void resetNotificationIconImage();
    [[nodiscard]] bool deviceHasSWUpdates() const { return mDeviceHasSWUpdates; }
    [[nodiscard]] QvNotificationViewController *notificationViewController() const
    {
        return mNotificationViewController.get();
    }

    // Settings window (MainViewControllerPreferences.cpp).
    void clickPreferencesButton(QWidget *sender);
    void showPreferencesWindow();
    void setupPreferencesDeviceListPopupButton();
    void setUpPreferencesLegalTextView();
    void selectPreferencesDevice();
    void clickPreferencesViewMasterGuide();
    void clickPreferencesCheckForUpdates();
    void clickPreferencesSubmitFeedback();
    void clickClosePreferences();
    void clickPreferencesBackButton();
    void clickPreferencesLicensingTerms();
    void clickPreferencesOpenSourceNotices();
    void clickPreferencesTermsOfService();
    void clickPreferencesPrivacyPolicy();
    void clickFBButton();
    void clickTwitterButton();
    void clickQvStoreButton();
    void clickQvKindredButton();
    void clickYoutubeButton();
    void clickGooglePlusButton();
    // Removes a pop-up's placeholder item 0 as its list opens.
    void menuWillOpen(QComboBox *popUp);
    [[nodiscard]] const QVariantMap &connectedDevicesInfo() const { return mConnectedDevicesInfo; }

    // Feedback (MainViewControllerFeedback.cpp).
    void clickFeedbackButtonAction();
    void clickFeedbackHelpButton();
    void setupFeedbackPopupButtons();
    void showFeedbackWindow();
    void clickFeedbackTypeButton();
    void clickFeedbackDeviceTypeButton();
    void selectDeviceForFeedback();
    void textDidChange();
    void feedbackTitleDidChange();
    void clickSendFeedbackButtonAction();
    void clickCloseFeedbackWindow();
    void clickFeedbackDoneButton();
    // The crash reports zipped in a fresh private folder; the archive's
    // path, empty when there was nothing to collect.
    QString prepareAndIncludeLogFiles();
    void setupEmailAddressLink();
    void setupMasterGuideLink();
    void setupQuorvikSupportTextWithLink();
    void setupBugHuntTextWithLink();
    void setupReportMessageDescription();
    // A link of one of the feedback window's link views.
    bool textViewClickedOnLink(QWidget *view, const QString &link);
    void didClickTextFieldWithLink(const std::optional<QString> &link);
    void processFeedbackResult(const QVariantMap &userInfo);
    [[nodiscard]] const QString &feedbackWorkFolder() const { return mFeedbackWorkFolder; }

    // Promotion codes (MainViewControllerRedemption.cpp).
    void checkForRedemptionCodeSupport(const std::optional<QVariantMap> &productInfo);
    void processRedemptionCode(const QVariantMap &userInfo);
    void clickRedemptionButton();
    void showRedemptionCodeWindow();
    void clickRetrieveCopyRedemptionCode();
    void clickCorVaneLink();
    void clickCloseRedemptionWindow();
    void setValueToRedemptionTextView(const QString &value);
    [[nodiscard]] int redemptionProductID() const { return mRedemptionProductID; }

    // The settings, feedback and code windows and their controls, for the
    // tests and grabs (windows null until first shown).
    struct HelpWindows
    {
        QvPopupWindowWithTBG *preferences, *feedback, *redemption;
        QStackedWidget *preferencesTabs, *feedbackTabs;
        QComboBox *prefDevices, *reportType, *deviceType;
        QPlainTextEdit *legalText, *reportMessage, *redemptionCode;
        QLineEdit *feedbackTitle;
        QCheckBox *includeLogs;
        QvPlainButton *masterGuide, *send, *done, *copy;
        QLabel *prefTitle, *sendingTitle, *masterGuideLink;
        QvCircularProgressView *sendingSpinner;
        QvBreathingButton *gift;
    };
    [[nodiscard]] HelpWindows helpWindows() const;

    // The account and update windows, for the tests and grabs (null until
    // first shown).
    struct AccountWindows
    {
        QvBigAlertWindow *changePassword, *switchUser;
        QvPopupWindowWithTBG *goOffline, *offlinePrompt, *conflict, *syncing, *newNotification, *noUpdate;
    };
    [[nodiscard]] AccountWindows accountWindows() const;

    // The tile strip: the tiles of the installed products whose devices are
    // connected (ids as numbers), and the tile of one attached device.
    void setupProductSelectorView(const QVariantList &connectedIds);
    void addDeviceToProductSelectorWithBundleName(const QString &product, const QString &deviceName,
                                                  const QString &pid);
    [[nodiscard]] bool isDeviceConnectedWithPID(qint64 pid) const;
    // Device editions (MainViewControllerDeviceEditions.cpp). The query
    // blocks its thread for up to kEditionWaitMs and is never called on
    // the main thread.
    static constexpr int kEditionWaitMs = 2000;
    void getDeviceEditionAndLayoutWithDevicePID(qint64 pid);
    [[nodiscard]] bool hasDeviceEditionSupport(qint64 pid);
    void updateDeviceEdition(const QVariantMap &reply);
    [[nodiscard]] bool isQueryingDeviceEdition() const { return mIsQueryingDeviceEdition.load(); }
    void setIsQueryingDeviceEdition(bool querying) { mIsQueryingDeviceEdition.store(querying); }
    Q_INVOKABLE QVariantMap getDefaultDeviceEdition(int pid);
    Q_INVOKABLE void updateProductSelectorPID(int pid, int editionId);
    void updateProductInstalledListEditionInfo(const QString &decimalId);
    [[nodiscard]] QVariantMap connectedDevicesEditionDict() const;

    // The device tables and their pushes to the shown plug-in, and the
    // plug-ins' queries (MainViewControllerDeviceLists.cpp).
    void setupDeviceListLightingManualSyncInfo();
    void setupConnectedDeviceDefaultSettingsInfo();
    void refreshPluginManualSyncDeviceList();
    void refreshPluginManualSyncTriColorDeviceList();
    void refreshPluginDefaultSettingsList();
    Q_INVOKABLE QVariantList interDeviceSupportListOfAllPlugins(int pid);
    Q_INVOKABLE bool checkIfWiredDeviceIsConnectedWithWirelessPID(int pid);
    Q_INVOKABLE QList<QvConfiguratorOperationDelegate *> arrayOfPluginDelegates();
    Q_INVOKABLE QVariantMap getMatList();
    Q_INVOKABLE QVariant getCurrentPluginDefaultCalibrationInfo();
    [[nodiscard]] const QVariantMap &connectedDevicesLightingSyncInfo() const { return mConnectedDevicesLightingSyncInfo; }
    [[nodiscard]] const QVariantMap &connectedDevicesTriColorLightingSyncInfo() const
    {
        return mConnectedDevicesTriColorLightingSyncInfo;
    }
    [[nodiscard]] const QVariantMap &connectedDeviceDefaultSettingsInfo() const { return mConnectedDeviceDefaultSettingsInfo; }
    void setConnectedDevicesInfo(const QVariantMap &info) { mConnectedDevicesInfo = info; }

    // The updater's download and installation notices
    // (MainViewControllerUpdateProgress.cpp), on the main thread.
    void rcvListenDownloadUpdateData(const QVariantMap &userInfo);
    void rcvListenInstallUpdateData(const QVariantMap &userInfo);
    void rcvNewPelluxDeviceConnected(const QVariantMap &userInfo);
    void rcvDownloadCancelledNotification(const QVariantMap &userInfo);
    [[nodiscard]] const QVariantList &productInstalledList() const { return mProductInstalledList; }
    // The shown plug-in's device lists (the tables the editions fill).
    void updatePluginManualSyncDeviceList();
    void updatePluginManualSyncTriColorDeviceList();
    void updatePluginDefaultSettingsList();
    void updateDevicesTransportInfo();

    // Plug-in host: the installed products and their ids.
    void setupProductInstallList();
    [[nodiscard]] QVariantList getInstalledProductInfoList() const;
    [[nodiscard]] std::optional<QVariantMap> getInstalledProductInfoDictWithPID(const QString &decimalId) const;
    [[nodiscard]] QVariantMap getDeviceInfoDictWithPID(qint64 pid) const;
    [[nodiscard]] bool productHasWirelessSupport(qint64 pid) const;
    [[nodiscard]] bool isProductWireless(qint64 pid) const;
    [[nodiscard]] std::optional<QString> getProductWirelessPIDWithWiredPID(qint64 pid) const;
    [[nodiscard]] QString getProductWiredPIDWithWirelessPID(qint64 pid) const;
    [[nodiscard]] std::optional<QVariantMap> productInfoToSelectAsideFromPID(qint64 pid) const;
    [[nodiscard]] bool isDeviceAddToListOfConnectedDevices(qint64 pid) const { return isDeviceConnectedWithPID(pid); }
    [[nodiscard]] static bool isListEmpty(const QVariantList &list) { return list.isEmpty(); }
    [[nodiscard]] bool hasDeviceConnected() const;
    [[nodiscard]] static quint32 getIntOfHexStr(const QString &text);

    // Plug-in host: the controllers (a null wireless id: none).
    void loadProductBundleWithName(const QString &name, const QString &pid, const QString &wirelessPid,
                                   const QString &wiredPid);
    void loadSelectedProduct(const QString &name, const QString &pid, const QString &wirelessPid,
                             const QString &wiredPid);
    void reloadAllProductInterdeviceSupportList();
    void registerDeviceConnectDisconnectNotification(qint64 pid);
    void openSpecificPlugin(const QVariantMap &userInfo);
    [[nodiscard]] QvConfiguratorPluginController *currentProductController() const { return mCurrentProductController; }
    [[nodiscard]] QvConfiguratorPluginController *cachedProductController(const QString &pid) const;
    [[nodiscard]] int cachedProductControllerCount() const { return int(mProductControllerList.size()); }

    // Plug-in host: window and text utilities.
    void closePopupMenuWindows();
    void closePopupWindows();
    void makeMainWindowKey();
    [[nodiscard]] static std::unique_ptr<QMouseEvent> eventFromEvent(const QMouseEvent &event, const QPointF &location,
                                                                     QWidget *window);
    [[nodiscard]] static QSizeF sizeForWidth(float width, float height, const QString &text);

    // Connected devices.
    Q_INVOKABLE void connectedDevices(const QVariantMap &reply);
    void deviceConnectedNotification(const qv::Notification &notification);
    void deviceDisconnectedNotification(const qv::Notification &notification);
    void productIsSelected(const QvTileInfo &info) override;
    Q_INVOKABLE QVariantMap currentProductLoadedInfo() const;
    void applySkinToCurrentProduct();
    [[nodiscard]] const QVariantList &connectedDeviceIds() const { return mConnectedDevices; }
    [[nodiscard]] const QVariantMap &connectedDevicesFWVersionInfo() const { return mConnectedDevicesFWVersionInfo; }
    [[nodiscard]] QWidget *mainView() const { return mMainView; }

    // Called when operation 0 has shown the main window (--screenshot).
    void setMainWindowShownHandler(std::function<void()> handler) { mMainWindowShown = std::move(handler); }

    // State the tests read.
    [[nodiscard]] bool hasUser() const { return mHasUser; }
    [[nodiscard]] const QString &userLoginName() const { return mUserLoginName; }
    [[nodiscard]] bool networkStatusIsOnline() const { return mNetworkStatusIsOnline; }
    [[nodiscard]] bool offlineModeFlag() const { return mOfflineModeFlag; }
    [[nodiscard]] double offlineTimeStamp() const { return mOfflineTimeStamp; }
    [[nodiscard]] const QVariantList &updaterConnectedDevices() const { return mUpdaterPelluxConnectedDevice; }
    [[nodiscard]] const QVariantList &supportedDevicesPIDs() const { return mSupportedDevicesPIDs; }
    [[nodiscard]] const std::optional<QVariantMap> &updaterDevicesList() const { return mUpdaterDevicesList; }
    [[nodiscard]] QvConditionLock &updaterConditionLock() { return mUpdaterConditionLock; }
    [[nodiscard]] qv::UserDefaults &userDefaults() { return *mUserDefaults; }
    [[nodiscard]] QvPluginInterface *pluginInterface() const { return mPluginInterface.get(); }
    [[nodiscard]] QvProductSelectorViewController *productSelectorViewController() const
    {
        return mProductSelectorViewController.get();
    }
    [[nodiscard]] const QVariantMap &connectedDevicesWithEdition() const { return mConnectedDevicesWithEdition; }
    [[nodiscard]] bool hasFinishedAddingDeviceToProductSelector() const
    {
        return mHasFinishedAddingDeviceToProductSelector;
    }
    // What the plug-in host, the device list and the edition queries fill.
    void setProductInstalledList(const QVariantList &list) { mProductInstalledList = list; }
    void setConnectedDevices(const QVariantList &devices) { mConnectedDevices = devices; }
    void setConnectedDevicesEditionDict(const QVariantMap &editions);

    // QvPluginInterfaceDelegate.
    void hasLoadedDevice(bool found, const QVariant &productId) override;
    void hasLoadedSettings(bool loaded, const QVariant &productId) override;
    bool isPelluxQueryingDeviceEdition() override { return mIsQueryingDeviceEdition.load(); }
    void replyForWarrantySerialNumber(const QVariantMap &reply) override;
    void replyForFirmwareVersion(const QVariantMap &reply) override;
    // Every reply 68 is taken here; updateDeviceEdition is deliberately not
    // invokable, so the reply operation routed here during a query finds no
    // callback and each answer is handled once.
    void replyForDeviceEdition(const QVariantMap &reply) override { updateDeviceEdition(reply); }

    // Warranty (MainViewControllerWarranty.cpp): the notice, the warranty
    // window and its rows, the status queries and the registration prompt.
    void setupWarrantyRegistrationTextView();
    void showWarrantyInfoWindow(QObject *sender);
    Q_INVOKABLE void getAllRegisteredAndConnectedDvicesFromTheServer();
    void getUserInfoFromServer();
    void getAllRegisteredDevicesFromServer();
    void getDevicesRegistrationStatus(const QVariantMap &devices);
    Q_INVOKABLE void checkForWarrantyInformation(const QVariantMap &info);
    void processWarrantyForThisDevice(const QVariantMap &reply);
    void processWarrantyAnswer(int operation, const QVariantMap &message);
    void refreshWarrantyStatus();
    void saveUnregisteredSerialNumber(const QString &serialNumber, const QString &productName);
    void clickCloseWarrantyWindow(QObject *sender);
    void showWarrantyRegistrationPopupWindow();
    void clickRegisterThroughPopup(QObject *sender);
    void clickRegisterLaterThroughPopup(QObject *sender);
    void setupWarrantyListOfDevicesTxtView(const QStringList &names);
    [[nodiscard]] QvWarrantyViewController *warrantyViewController();
    [[nodiscard]] QvPopupWindowWithTBG *warrantyInfoWindow() const { return mWarrantyInfoWindow.get(); }
    [[nodiscard]] QWidget *warrantyInfoTextView() const { return mWarrantyInfoTextView; }
    [[nodiscard]] const QVariantMap &connectedDevicesSerialNumberInfo() const { return mConnectedDevicesSerialNumberInfo; }

    // Default values of the configurator's settings (promotion and web
    // addresses), by key.
    [[nodiscard]] static QVariantMap defaultSettings();
    // A setting of the domain, its default when the domain lacks it.
    [[nodiscard]] QString settingValue(const QString &key) const;

private:
    void readUpdaterDevicesList();
    void startWaitForUser();
    void endWaitForUser();
    void handleSignIn(const QVariantMap &userInfo);
    void handleConnectivity(const QVariantMap &userInfo);
    // The prompts' views wait in the holder (hidden) until their windows take them.
    void setUpAccountViews(QWidget *holder);
    void setUpUpdateNotices(QWidget *holder);
    void setChangePasswordItemEnabled(bool enabled);
    void presentOfflineModePrompt();
    void clearDeferredOfflineAction();
    void postSettleConflict(bool cloud);
    // Shows the driver approval message when the driver needs approval.
    bool showsApprovalInsteadOfUpdates();
    // Empties the configurator's defaults, keeping the first-launch flag (as NO).
    void resetUserDefaults();
    void observeDownloadInstallNotices();
    // Ends a waiting edition query and lets no other start (shutting down).
    void endDeviceEditionQueries();
    void terminate();
    void createProductSelector();
    [[nodiscard]] QVariantMap connectedDeviceEdition(const QString &decimalId) const;
    bool isFromUpdater(const QString &sender, const QString &name) const;

    // Plug-in host and connected devices.
    struct CachedController
    {
        std::unique_ptr<QvConfiguratorPluginController> controller;
        QString bundlePath;
    };
    void setCurrentProductLoadedInfo(const QVariantMap &info);
    void showControllerView(QvConfiguratorPluginController &controller);
    void registerOperationDelegate(QvConfiguratorPluginController &controller);
    // The four device-list updates of the current controller, in this order.
    void runDeviceListUpdates();
    void sendShownAgain(QvConfiguratorPluginController &controller);
    void moveCachedController(const QString &from, const QString &to);
    bool createController(const QString &name, const QString &pid);
    // A controller cached under the product's other id made current, for a
    // product shown under its dock id after its wired one (ToDock) or the
    // other way round (ToWire, the cache entry moving to the wired id).
    enum class IdMove { None, ToDock, ToWire };
    IdMove takeControllerOfOtherId(const QString &pid, const QString &wirelessPid, const QString &wiredPid);
    void finishLoading(QvConfiguratorPluginController *previous);
    void setApprovalViewsHidden();
    void showConnectDeviceLabel();
    void startLoadSpinner();
    void stopLoadSpinner();
    void takeConnectedDevices(const QVariantMap &reply);
    void continueSignInWithoutDevices();
    void showFirstConnectedDevice();
    void refreshPluginDeviceLists();
    void connectedDevicesChanged(bool moved);
    bool deviceNoticeIsFromEngine(const qv::Notification &notification) const;
    void addAttachedDeviceTile(const QVariantMap &info, const QString &tileId);
    void waitForTileThenLoad(const QString &tileId, const QVariantMap &info);
    void tileAdditionFinished();
    void finishPendingAttach(quint64 generation);

    Services mServices;
    std::unique_ptr<qv::UserDefaults> mUserDefaults;
    std::unique_ptr<qv::MainQueueTimer> mWaitForUserTimer;
    std::function<void()> mMainWindowShown;

    // Start-up and shell.
    QPointer<QvBigWindow> mMainWindow;
    QPointer<QWidget> mMainView;
    QPointer<QWidget> mProductSelectorHolderView;
    QPointer<QObject> mQuorvikVelmoraMenu;
    QPointer<QObject> mQuitQuorvikVelmoraMenuItem;
    std::unique_ptr<QvPluginInterface> mPluginInterface;
    QvConditionLock mUpdaterConditionLock {0};
    bool mHasUser = false;
    std::optional<QVariantMap> mUpdaterDevicesList;
    QVariantList mSupportedDevicesPIDs;

    // Connected devices.
    QPointer<QLabel> mConnectQuorvikDeviceLabel;
    QPointer<QvCircularProgressView> mLoadSettingsProgressView;
    // Written on the main thread, read by the reply queue's filter.
    mutable std::mutex mCurrentProductLoadedInfoLock;
    QVariantMap mCurrentProductLoadedInfo;
    // The information the shown controller was loaded with.
    QVariantMap mShownProductInfo;
    // The attach that waits for its tile to be in place.
    struct PendingAttach
    {
        quint64 generation = 0;
        QString tileId;
        QVariantMap info;
    };
    std::optional<PendingAttach> mPendingAttach;
    quint64 mAttachGeneration = 0;
    QVariantList mConnectedDevices;
    QVariantMap mConnectedDevicesFWVersionInfo;
    std::atomic<bool> mHasFinishedAddingDeviceToProductSelector {true};

    // Device editions.
    QVariantMap mConnectedDevicesLightingSyncInfo;
    QVariantMap mConnectedDevicesTriColorLightingSyncInfo;
    QVariantMap mConnectedDeviceDefaultSettingsInfo;
    QVariantMap mConnectedDevicesTransportInfo;
    std::atomic<bool> mIsQueryingDeviceEdition {false};
    // Condition 1: the answer for mQueriedEditionPid has been handled.
    QvConditionLock mConditionLockForDeviceEditionQuery {0};
    qint64 mQueriedEditionPid = 0; // under mConditionLockForDeviceEditionQuery; 0: no wait runs
    std::mutex mEditionQuerySerial; // one query after another
    // Set when the controller goes, so that a thread waiting for the main
    // thread gives up.
    std::atomic<bool> mShuttingDown {false};
    // Written on the main thread and by the edition replies, read by the tile queue.
    mutable std::mutex mConnectedDevicesEditionLock;
    QVariantMap mConnectedDevicesEditionDict;

    // Plug-in host.
    QVariantList mProductInstalledList;
    std::map<QString, CachedController> mProductControllerList;
    QPointer<QvConfiguratorPluginController> mCurrentProductController;
    QvPluginBundleLoader mPluginLoader;
    QSet<QString> mReportedPluginFailures;
    QSet<quint32> mRegisteredDeviceNotices;

    // Tile strip.
    std::unique_ptr<QvProductSelectorViewController> mProductSelectorViewController;
    QVariantMap mConnectedDevicesWithEdition;

    // Updater channel.
    QString mUserLoginName;
    bool mCanListenToDownloadInstallUpdates = false;
    bool mNetworkStatusIsOnline = true;
    QVariantList mUpdaterPelluxConnectedDevice;
    QPointer<QWidget> mUserConnectivityStatusIcon;

    // Account controls; the prompts' windows are made on first use and kept.
    class PromptDelegates;
    QPointer<QvLoginPopUpButton> mLoginPopUpButton;
    QPointer<QvClickableLabelTextField> mLoginUsernameLabel;
    QPointer<QvBigAlertWindow> mSwitchUserPopUpWindow, mChangePasswordPopUpWindow;
    QPointer<QvPopupWindowWithTBG> mSyncingInProgressWindow, mComponentConflictNotifiationWindow, mGoOfflinePopupWindow,
        mOfflineModePromptWindow;
    QPointer<QWidget> mSwitchUserAlertView, mChangePasswordAlertView, mComponentConflictAlertView,
        mSyncingInProgressView, mGoOfflinePopupView, mOfflineModePromptView;
    QPointer<QvCircularProgressView> mCircularProgressView;
    QPointer<QLabel> mtxtProgressMessage, mChangePasswordOldPasswordStatus, mChangePasswordNewPasswordStatus,
        mChangeUserDescription, mOfflineTimeStampLabel;
    QPointer<QvSecureTextField> mChangePasswordOldPassword, mChangePasswordNewPassword,
        mChangePasswordConfirmNewPassword;
    QPointer<QvPlainButton> mChangePasswordOKButton, mChangePasswordCancelButton, mCloudNotificationButton,
        mLocalNotificationButton, mOfflineSyncNow, mChangeUserGoOnlineButton;
    // Owned by their buttons.
    QvBigButtonCell *mCloudNotificationButtonCell = nullptr;
    QvBigButtonCell *mLocalNotificationButtonCell = nullptr;
    bool mOfflineModeFlag = false;
    // The action waiting for the user to go online; empty when none waits.
    QPointer<QObject> mOfflineTarget;
    std::function<void(QObject &)> mOfflineAction;
    double mOfflineTimeStamp = 0;
    std::shared_ptr<PromptDelegates> mPromptDelegates;

    // Update notices.
    QPointer<QvBreathingButton> mUpdateButton;
    std::unique_ptr<QvNotificationViewController> mNotificationViewController;
    QPointer<QvPopupWindowWithTBG> mNewNotificationWindow, mNoUpdateNotificationWindow;
    QPointer<QWidget> mNotificationWindow, mNewNotificationView, mNoUpdateNotificationView;
    QPointer<QLabel> mNewNotificationTextView;
    QPointer<QvPlainButton> mNoUpdateNotificationOKButton, mNoUpdateNotificationCloseButton;
    bool mDeviceHasSWUpdates = false;

    // Settings window; its views wait in the holder until the window takes them.
    void setUpPreferencesViews(QWidget *holder);
    void setUpFeedbackViews(QWidget *holder);
    void setUpRedemptionViews(QWidget *holder);
    // The connected-device help list as the settings (true) or the feedback
    // window builds it.
    void rebuildConnectedDevicesInfo(bool forSettings);
    void openHelpFile(const QString &helpFile, const QString &productId);
    void openSetting(const char *key);
    void updateSendButton(int handler);
    void removeFeedbackWorkFolder();
    QPointer<QvPopupWindowWithTBG> mPreferencesWindow;
    QPointer<QWidget> mPreferencesView;
    QPointer<QStackedWidget> mPreferencesTabView;
    QPointer<QLabel> mPrefTitleString, mPrefAppVersionText;
    QPointer<QPlainTextEdit> mPreferencesTextView;
    QPointer<QComboBox> mPrefDeviceListPopupButton;
    QPointer<QvPlainButton> mPrefMasterGuideViewButton, mPreferencesBackButton, mPrefCheckUpdatesButton,
        mPrefSubmitFeedbackButton, mLicensingTermsButton, mTermsOfServiceButton, mPrivacyPolicyButton,
        mOpenSourceNoticesButton, mPreferencesFBButton, mPreferencesTwitterButton, mPreferencesQvStoreButton,
        mPreferencesQvKindredButton, mPreferencesYoutubeButton, mPreferencesGooglePlusButton;
    // The maker's pages in the main window.
    QPointer<QvPlainButton> mFBButton, mTwitterButton, mQvStoreButton, mQvKindredButton;
    QVariantMap mConnectedDevicesInfo;

    // Feedback.
    class FeedbackLinkDelegate;
    std::shared_ptr<FeedbackLinkDelegate> mFeedbackLinkDelegate;
    QPointer<QvPopupWindowWithTBG> mFeedbackWindow;
    QPointer<QWidget> mFeedbackView, mFeedbackImageView;
    QPointer<QStackedWidget> mFeedbackTabView;
    QPointer<QComboBox> mReportTypePopupButton, mDeviceTypePopupButton;
    QPointer<QLineEdit> mFeedbackTitle;
    QPointer<QPlainTextEdit> mReportMessageTextView;
    QPointer<QCheckBox> mIncludeLogFilesButton;
    QPointer<QvPlainButton> mSendFeedbackButton, mFeedbackDoneButton;
    QPointer<QLabel> mVelmoraAppVersionText, mFeedbackSendingTitleTxt, mFeedbackSendingDescTxt, mEmailTextView,
        mMasterGuideTextView, mQuorvikBugHuntLinkTextView;
    QPointer<QWidget> mFeedbackNoNetworkTxt;
    QPointer<QvCircularProgressView> mFeedbackSendingCircularView;
    QPointer<QvTextFieldWithLink> mQuorvikSupportTextWithLink;
    // The private folder of the report being sent and its archive.
    QString mFeedbackWorkFolder;
    bool mFeedbackFailed = false;

    // Redemption (the gift button is the pulsing icon itself).
    QPointer<QvBreathingButton> mPulsatingRedemptionButton;
    QPointer<QvPopupWindowWithTBG> mRedemptionCodeWindow;
    QPointer<QWidget> mRedemptionCodeView;
    QPointer<QPlainTextEdit> mRedemptionCodeTextView;
    QPointer<QvPlainButton> mRedemptionRetrieveCopyButton, mCorVaneGameSiteBtn;
    QString mRedemptionBannerToUse;
    QString mRedemptionLinkToUse;
    int mRedemptionProductID = 0;

    // Driver approval.
    QPointer<QWidget> mSecurityAndPrivacyTextView, mApprovalRequiredMessageTxt, mApprovalRequiredBorderView;
    bool mDriverNeedsApprovalToLoad = false;
    bool mAppVerifiedDriverLoadability = false;

    // Warranty. The rows of the warranty list are the warranty view's own
    // content dictionary (not mConnectedDevicesInfo, which the settings and
    // feedback windows fill).
    void buildWarrantyRows();
    // The status query of the shown device from the serial number the
    // engine told for it (at its device list refresh); one told later is
    // queried as it arrives. The plug-ins of products without the promotion
    // are not asked for it.
    void queryWarrantyStatusOfShownProduct();
    std::unique_ptr<QvPopupWindowWithTBG> mWarrantyInfoWindow, mWarrantyRegPromptWindow;
    // Goes before the overlay that hosts its view.
    std::unique_ptr<QvWarrantyViewControllerHost> mWarrantyHost;
    std::unique_ptr<QvWarrantyViewController> mWarrantyViewController;
    QPointer<QWidget> mWarrantyInfoView, mWarrantyRegPromptView, mWarrantyInfoTextView, mWarrantyInfoImgView;
    QPointer<QLabel> mWarrantyRegPopupMsgTxt, mWarrantyRegPopupMsgTxtView;
    QVariantMap mConnectedDevicesSerialNumberInfo;

    // The tile additions' background queue; destroyed (and waited for) first.
    QThreadPool mTileQueue;
};
