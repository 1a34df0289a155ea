#pragma once
// The pull side of the cloud sync: asks the cloud for settings lists, takes
// their replies in, writes what is newer than the store's copy, counts the
// lists of the timestamp extraction, keeps the connected products and builds
// the status menu's profiles. Requests go out from its own serial queue;
// replies, the comparison, the containers and store writes run on the main
// thread (other threads' container changes are moved there). The connected
// products are guarded by a mutex held only to copy, search or change them.
#include "apps/updater/Sync/QvDataSyncMainController.h"
#include "apps/updater/Sync/QvDataSyncMessageDelegate.h"
#include "apps/updater/Sync/QvSettingListPellux.h"
#include "apps/updater/Sync/QvSettingsListDelegate.h"
#include "platform/foundation/SerialQueue.h"

#include <QStringList>

#include <memory>
#include <mutex>

namespace qv::updater {

class QvSettingsPullController : public QvDataSyncMainController, public QvSettingsListDelegate
{
public:
    // menuTemplate: the status menu's "menu.plist"; components: "QvComponentList".
    explicit QvSettingsPullController(QvDataSyncMessageDelegate *delegate, QString menuTemplate = {},
                                      QString componentList = {});
    ~QvSettingsPullController() override;

    void setMessageDelegate(QvDataSyncMessageDelegate *delegate) { _delegate = delegate; }
    void attachToMainController(QvUpdaterMainController *controller) override;

    // Pulls.
    int runPullMacroDataFromServer() override;
    int runPullInterDeviceDataFromServer();
    int runPullProductDataFromServer() override;
    void runPullAddOnDataFromServer() override;
    // The game add-on's pull (QvSettingsPullController+AddOns.cpp): the
    // account queries, the account steps of the add-ons and of the older
    // add-ons, the queries themselves and the removal of listed items.
    void pullProductAddOnAcctDataFromServer();
    void pullProductAddOnBasedOnSettingsListData(const QVariantMap &reply);
    void pullProductMigratedAddOnBasedOnSettingsListData(const QVariantMap &reply);
    void pullProductAddOnDataFromServerUsingSettings(const QVariantMap &query);
    void removeProductAddOnBasedOnSettingsListData(const QVariantMap &reply);
    // The query of an add-on list ("ForAppID" 1200 to 1210) for a record;
    // empty for another code or a record without the keys it needs.
    [[nodiscard]] static QVariantMap addOnQuery(int appId, const QVariantMap &record);
    [[nodiscard]] static bool isAddOnReply(const QVariantMap &reply);
    [[nodiscard]] bool isAddOnPullRunning() const { return _didPullAddOnRun; }
    void getAddOnStatusInfo() override;
    int pullProductProfileFromServer(const QString &product) override;
    void pullProductCalibrationFromServer(const QString &product);
    void removePelluxDataUsingSettings(const QVariantMap &settings);
    int compareCDdataWithPellux(const QVariantMap &item, int changeType) override;

    // Replies (main thread).
    void newSettingListData(const QVariantMap &reply) override;
    void callDelegateBatchUpdateEndFromInfo(const QVariantMap &reply) override;
    void getHighestTimestamp(const QVariantMap &contents);
    [[nodiscard]] static QString getProductName(const QVariantMap &reply, bool *aProfile);
    void comparePelluxDataWithCDforProduct(const QString &product);
    [[nodiscard]] bool shouldSavePelluxData(const QVariantMap &item, const QString &product) const;
    [[nodiscard]] QVariantMap processedRGBLayersFromPelluxData(const QVariantMap &reply, const QString &product);
    void processRGBLayerPelluxData(const QVariantMap &reply, const QString &product);
    [[nodiscard]] QVariantMap postProfileToServer(const QVariantMap &data, const QString &uuid,
                                                  const QString &device) override;
    [[nodiscard]] QString activeProfileUUIDForProductPID(const QString &productId) const;

    // Timestamps.
    [[nodiscard]] bool _enableTimestampExtract() override { return _extract; }
    void set_enableTimestampExtract(bool on) override { _extract = on; }
    [[nodiscard]] qint32 _timeStampQueried() const { return _queried; }
    void set_timeStampQueried(qint32 queried) { _queried = queried; }
    void set_currentTimeStamp(double timestamp) { _currentTimeStamp = timestamp; }
    [[nodiscard]] double currentTimestamp() override { return _currentTimeStamp; }
    [[nodiscard]] double currentTimeStamp() override { return _currentTimeStamp; }
    void assingCurrentTimeStamp(double timestamp) override { _currentTimeStamp = timestamp; }
    void clearPendingProducts() override;

    // Connected products.
    void addProductToArray(const QVariantMap &entry) override;
    void updateProductInArray(const QVariantMap &entry) override;
    [[nodiscard]] QString getProductNameForPID(quint16 productId) override;
    [[nodiscard]] QString getSerialNumberForPID(quint16 productId) override;
    [[nodiscard]] bool isProductExistInConnected(const QString &product) override;
    [[nodiscard]] QStringList extractProductStringsFromDeviceArray();
    void removePIDinArray(quint16 productId) override;
    // By store name: 255 for "Macros" or an unknown name; the twin of removePIDinArray.
    [[nodiscard]] quint16 getPIDForProduct(const QString &product);
    int removeProductInArray(const QString &product);
    [[nodiscard]] bool isOfflineAllSettingsExist(quint16 productId) override;
    void backOfflineToAllSettings(const QString &productId) override;
    [[nodiscard]] bool isProductHasPending(const QString &product) const;
    void addProductToPending(const QString &product);
    void removeProductFromPending(const QString &product);
    [[nodiscard]] QVariantList _productsArray() override;
    [[nodiscard]] QStringList settingsListProducts() override { return _interpreter.allSettingsDictionary().keys(); }
    void removeProductFromSettingsList(const QString &product) override;

    // The containers, for the store intake (any thread) and local data.
    void addChangesFromCDToAllSettingsDict(const QVariantMap &items, const QString &device) override;
    void deleteEntryChangesFromCDToAllSettingsDict(const QVariantMap &items, const QString &device) override;
    int backLocalToAllSettings(const QVariantMap &devices) override;
    [[nodiscard]] QVariantMap productSettingsList() const { return _interpreter.allSettingsDictionary(); }
    [[nodiscard]] bool hasSettingsListDict() const { return !_interpreter.allSettingsDictionary().isEmpty(); }
    [[nodiscard]] QvSettingListPellux &interpreter() { return _interpreter; }
    [[nodiscard]] const QVariantMap &syncMetaData() const { return _syncMetaData; }

    // Status menu.
    void constructDictForMenuBar() override;
    int responOfSwitchActiveProfileInMenubar(const QVariantMap &request) override;
    int turnInActiveForPreviousActiveWithDeviceInfo(const QVariantMap &request);
    int turnActiveForProfileWithInfo(const QVariantMap &request);
    [[nodiscard]] bool isACoreComponent(const QString &component) const;
    // The download summary of a product's components.
    [[nodiscard]] QVariantMap downloadSummary(const QVariantMap &components) const;
    // Hands the summary with the index to the updater core; nothing for no components.
    void pullFirstInstallationComponents(const QVariantMap &components, int syncPtrIdx) override;
    // The main controller reads the device's local profiles into the containers.
    void loadLocalDataForPID(quint16 productId) override;
    // "Signals from Main Delegate" command 12: the sync is done.
    void postSyncingSettingsDonetoMainNavigation();

    void takeOffline() override;
    // Lets the queued posts go out (tests and shutdown).
    void waitUntilPostsSent() { _operationQueue.waitUntilIdle(); }

    // QvSettingsListDelegate.
    [[nodiscard]] bool hasOfflineData() override;
    void postManualCalibrationData(const QVariantMap &calibration, const QString &device) override;
    [[nodiscard]] QString displayNameForPID(int productId) override;
    [[nodiscard]] QString displayNameForDevice(const QString &device) override;
    [[nodiscard]] QVariantList localAddOns() override;
    [[nodiscard]] QVariantList toMigrateAddOns() override;
    [[nodiscard]] QVariantList supportedAddOns() override;
    void addToLocalAddOns(const QVariantMap &record) override;
    void addToMigrateAddOns(const QVariantMap &record) override;
    void updateAddOnDataWithAddOn(const QVariantMap &record) override;
    void updateAddOnWithMigrateAddOn(const QVariantMap &record) override;
    void postPelluxUIResponse(int operation, const QVariantMap &keys) override;

private:
    // Which request a post was, so that one the delegate dropped is undone.
    enum class Kind { Macros, InterDevice, Profile, Calibration, AddOn, Other };
    // An add-on list reply with items, after its interpretation.
    void addOnItemWork(const QVariantMap &reply);
    // Replies may come in another order than their requests went out (they
    // travel over parallel connections), but an account step's lists take
    // effect in its order: the lists of the items that earlier versions left
    // under the generic path before the account's own lists, so that the
    // account's tick and file win, and the end of a pull or of a carry-over
    // after every add-on list asked for before it.
    [[nodiscard]] bool holdsBackAddOnReply(const QVariantMap &reply) const;
    void addOnReplyHandled(int appId);
    void endAddOnPull(int appId);
    // product: the product of a profile or calibration list; for an add-on
    // list its "ForAppID".
    void enqueuePost(const QVariantMap &request, int postType, Kind kind, bool counted, const QString &product);
    void undoDroppedRequest(Kind kind, bool counted, const QString &product);
    void itemWork(const QVariantMap &reply, const QString &product, bool isProfile);
    void lowerTimestampCount();
    [[nodiscard]] static bool isCountedReply(const QVariantMap &reply);
    [[nodiscard]] bool isQueued(const QVariantMap &item, const QString &product);
    void rememberBase(const QString &product);
    void postDeviceMenu(const QVariantMap &devices);
    int writeProfileHalf(const QString &uuid, const QString &device, const QString &productId, bool active);

    QvDataSyncMessageDelegate *_delegate;
    std::unique_ptr<QvDataSyncMessageDelegate> _ownedDelegate;
    QvUpdaterMainController *_mainController = nullptr;
    QvSettingListPellux _interpreter;
    QString _componentList;
    QVariantMap _syncMetaData;
    QStringList _pendingProductRqst;
    bool _didPullMacroRun = false;
    bool _didPullProductRun = false;
    bool _didPullInterDevice = false;
    bool _didPullAddOnRun = false;
    int _addOnRepliesAwaited = 0;
    // Lists "1201" and "1202" asked for and not yet taken, and the account
    // lists that came in meanwhile.
    int _leftoverListsAwaited = 0;
    QList<QVariantMap> _heldAddOnReplies;
    QList<int> _deferredAddOnEnds;
    bool _extract = false;
    qint32 _queried = 0;
    int _extractRepliesSeen = 0;
    double _currentTimeStamp = 0;
    mutable std::mutex _productLock;
    QVariantList _products;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
    qv::SerialQueue _operationQueue {QStringLiteral("com.quorvikhub.QvUpdater.pull")};
};

} // namespace qv::updater
