#pragma once
// The updater's bridge to the configuration store: loads the store bundle,
// hears the other processes' changes, keeps the active user's object, reads
// entities for posting (with retries), writes the cloud's items into the
// store with their settings-list entries, and manages users, devices,
// component groups and batch notices. One per process, made by the main
// controller. Store operations run on their caller's thread (the store's
// context lock serialises them); the flags are read from several threads.
//
// The engine has a class of the same name; the two share no code.
#include "apps/updater/MainClasses/QvCoreMetaDataDelegate.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataDelegate.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataStorageProtocol.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace qv {
class SerialQueue;
}

namespace qv::updater {

class QvDataSyncService;
class QvOfflineService;

// What postDataToCoreData writes for a cloud item.
enum StorePostType : int {
    StorePostMacro = 0,
    StorePostProfile = 1,
    StorePostInterDevice = 9,
    StorePostCalibration = 13,
    StorePostRGBTier = 22,
    StorePostRGBLayer = 23,
    StorePostRGBLayerList = 24,
};

class QvCoreDataController : public QvCoreDataDelegate
{
public:
    // The store user that stands for nobody being signed in.
    static constexpr char kDefaultUser[] = "QV_DEFAULT_USER";
    // How often the posting side's reads ask before taking an empty answer.
    static constexpr int kReadTries = 10;
    // Layers saved in one store call.
    static constexpr int kLayerChunk = 30;

    // Over the store of the mapped bundle; without storage when it does not
    // load (every operation then does nothing, user operations answer 1).
    static std::unique_ptr<QvCoreDataController> initWithDelegate(QvCoreMetaDataDelegate *delegate);
    // Over the given storage; none gives the object without storage.
    QvCoreDataController(QvCoreMetaDataDelegate *delegate, std::shared_ptr<QvCoreDataStorageProtocol> storage);
    ~QvCoreDataController() override;
    QvCoreDataController(const QvCoreDataController &) = delete;
    QvCoreDataController &operator=(const QvCoreDataController &) = delete;

    [[nodiscard]] bool hasStorage() const { return static_cast<bool>(_dataStorage); }
    void setCoreMetaDataDelegate(QvCoreMetaDataDelegate *delegate) { _coreMetaDataDelegate = delegate; }

    // The store's change callback (other processes' changes, main thread).
    void coreDataChange(int change, const QVariantMap &changes) override;

    // Users.
    virtual int createNewUser(const QString &name);
    virtual int switchToUser(const QString &name);
    virtual int directSwitchToUser(const QString &name);
    virtual QString getLastUserInfo();
    virtual int deleteUser(const QString &name);

    // Reads; empty without an active user.
    QVariantList profilesForDevice(const QString &device);
    int getProfileCountForDevice(const QString &device);
    virtual QVariantMap getDeviceDict(const QString &device);
    QVariantList settingListForDevice(const QString &device);
    QVariantMap getRGBLayerWithUUID(const QString &uuid, const QString &profile, const QString &device);
    QVariantList getRGBTierListsForProfile(const QString &profile, const QString &device);
    // Reads the posting side depends on: asked up to kReadTries times.
    QVariantMap getProfileUUID(const QString &uuid, const QString &device);
    QVariantMap getMacroUUID(const QString &uuid);
    QStringList getMacrosConnectedWithProfiles(const QStringList &profiles, const QString &device);
    QStringList getProfilesConnectedWithProfiles(const QStringList &profiles, const QString &device);
    QVariantList getRGBLayersWithProfileUUID(const QString &profile, const QString &device);

    // Writes of cloud items: 0 stored (or nothing to store), 2 not stored.
    // pushToCoreData picks the write by StorePostType; other types give 0.
    virtual int pushToCoreData(const QVariantMap &item, int postType);
    int pushMacroSettingsToCoreData(const QVariantMap &item);
    int pushInterDeviceDictToCoreData(const QVariantMap &item);
    int pushProfileSettingToCoreData(const QVariantMap &item);
    int pushCalibrationDataToCoreData(const QVariantMap &item);
    int pushRGBTierDataToCoreData(const QVariantMap &item);
    int pushRGBLayerDataToCoreData(const QVariantMap &item);
    int pushRGBLayerListToCoreData(const QVariantMap &item);
    int pushRGBLayerListToCoreData(const QVariantList &items, const QString &profile, const QString &device);
    // The store calls a layer list is saved in: kLayerChunk items each, in order.
    static QList<QVariantList> layerChunks(const QVariantList &items);

    // Settings lists.
    int updateSettingListWithSetting(const QVariantMap &setting, const QString &device);
    int updateSettingListWithSettingList(const QVariantList &settings, const QString &device);
    int removeSettingFromSettingList(const QVariantMap &setting, const QString &device);

    // Devices and batch notices.
    virtual int addDeviceWithDetails(const QVariantMap &details);
    int removeDevice(const QString &name);
    virtual void callStartBatchUpdate(const QString &device);
    virtual void callEndBatchUpdate(const QString &device);

    // Component groups of installed software.
    virtual int addComponentGroupForInstalled(const QVariantMap &group);
    virtual int updateComponentGroupForInstalled(const QVariantMap &group);
    virtual std::optional<QVariantList> getComponentGroups();
    virtual int deleteAllComponent();
    int updateComponentGroupVersion(const QString &name);

    // The settings documents, pure conversions that need no store
    // (QvCoreDataController+Documents.cpp). Base64 texts are none when no
    // document was made.
    [[nodiscard]] static QVariantMap fixedProfileDictWithOriginal(const QVariantMap &profile);
    [[nodiscard]] static bool isProfileLEDListCustom(const QVariantMap &profile);
    [[nodiscard]] static bool isProfileAdvancedRGB(const QVariantMap &profile);
    [[nodiscard]] static QByteArray createXMLDataForProfileDict(const QVariantMap &profile);
    [[nodiscard]] static std::optional<QString> convertProfileDictToXML(const QVariantMap &profile);
    [[nodiscard]] static QVariantMap convertProfileXMLToDict(const QString &xml);
    [[nodiscard]] static QByteArray createXMLDataForMacro(const QVariantMap &macro);
    [[nodiscard]] static std::optional<QString> createXMLForMacro(const QVariantMap &macro);
    // Always gives "event", empty when the document has no events.
    [[nodiscard]] static QVariantMap parseXMLDataToMacroDict(const QString &xml);
    [[nodiscard]] static QString convertEventsArrayToXML(const QVariantList &events);
    [[nodiscard]] static QVariantList convertEventsToXMLready(const QVariantList &events);
    [[nodiscard]] static QVariantList convertXMLToCoreDataReady(const QVariantList &events);
    [[nodiscard]] static std::optional<QString> createXMLForInterDevice(const QVariantMap &function);
    [[nodiscard]] static std::optional<QString> convertCalibrationDictToXML(const QVariantMap &list);
    [[nodiscard]] static QByteArray createXMLDataForTierList(const QVariantMap &tierList);
    [[nodiscard]] static std::optional<QString> createXMLForTierList(const QVariantMap &tierList);
    // The exported form of a layer (template, colour ids and widths as stored).
    [[nodiscard]] static QByteArray createXMLDataForRGBLayer(const QVariantMap &layer);
    [[nodiscard]] static std::optional<QString> createXMLForRGBLayer(const QVariantMap &layer);

    // The change-intake queue.
    virtual void cancelAllQueueOperations();
    int getOperationQueueCount() const;

    // The cloud sync (CloudSync/): the queue and the offline data it files
    // changes in, and the device fields of the tier documents ("PID",
    // "DeviceType", "Version" by device name; a missing one is left out).
    using DeviceFieldsLookup = std::function<QVariantMap(const QString &device)>;
    void setSyncServices(QvDataSyncService *syncData, QvOfflineService *offline);
    void setDeviceFieldsLookup(DeviceFieldsLookup lookup) { _deviceFields = std::move(lookup); }
    // The store user whose records are posted; empty without one.
    [[nodiscard]] QString activeUserName();

    // Intake (CloudSync/QvCoreDataController+Intake.cpp): {"CoreData
    // Operation Key", "CoreData Operation Object"} one at a time on the
    // intake queue, in arrival order.
    void addOperation(const QVariantMap &operation);
    void runOperationInMainThread(const QVariantMap &operation);
    void manageOperationFromCoreData(const QVariantMap &operation);
    void getProfileFromCDForMenuBar(const QString &uuid, const QString &device);
    void getProfileToDeleteForMenuBar(const QString &uuid, const QString &device);
    // The consumer, main thread.
    virtual void runSyncDataConsumerThread();
    void runSyncDataConsumerThreadForUser(const QString &user);
    void dataSyncServiceDataConsumer(const QString &user);
    int postSyncDataToPellux(const QVariantMap &record);
    void manageOperationForSyncData(const QVariantMap &operation);

    // The item builders (CloudSync/QvCoreDataController+Builders.cpp), main
    // thread: each reads the store, builds the cloud item (or, offline, the
    // record that replays it) and routes it to the delegate.
    void getMacroFromCDToPost(const QString &uuid);
    void getMacroToDelete(const QString &uuid);
    void getInterDeviceFromCDToPost(const QString &uuid);
    void getInterDeviceToDelete(const QString &uuid);
    void getProfileFromCDToPost(const QString &uuid, const QString &device);
    void getProfileToDelete(const QString &uuid, const QString &device);
    void getCalibrationListForDevice(const QString &device);
    void getTierListToPost(const QVariantMap &record);
    void getTierListToDelete(const QVariantMap &record);
    void getRGBLayerToPost(const QVariantMap &record);
    void postRGBLayer(const QVariantMap &layer);
    void getRGBLayerToDelete(const QVariantMap &record);
    void getRGBLayerListToPost(const QVariantMap &record);
    [[nodiscard]] static QVariantMap pushMacroDataToPellux(const QVariantMap &macro);
    [[nodiscard]] static QVariantMap constructDictForInterDev(const QVariantMap &function);
    // Calls the builder of the change code when the record has its keys.
    // False for a code outside the tables or a missing key.
    bool buildForChangeCode(int code, const QVariantMap &record);

    // The offline replay (CloudSync/QvCoreDataController+Offline.cpp): on a
    // thread of its own, each post on the main thread; a second replay
    // waits for the running one.
    virtual void runOfflineDataConsumerThread(const QString &user);
    void offlineDataConsumer(const QString &user);
    int postOfflineDataToPellux(const QVariantMap &record);
    void manageOperationForOffline(const QVariantMap &operation);
    // Blocks, running the main queue, until no replay runs (tests, shutdown).
    void waitForOfflineReplays();

    // Flags (any thread).
    bool _isOnline() const { return _online.load(); }
    virtual void set_isOnline(bool online) { _online = online; }
    bool _isTokenValid() const { return _tokenValid.load(); }
    void set_isTokenValid(bool valid) { _tokenValid = valid; }
    bool _needToQueryServer() const { return _queryServer.load(); }
    void set_needToQueryServer(bool query) { _queryServer = query; }

protected:
    // The active user's object, taken again when the held one went invalid;
    // none without storage or active user.
    std::shared_ptr<QvCoreDataUserProtocol> userData();

private:
    // The first answer that is not empty of up to kReadTries reads.
    template<typename Read>
    auto withRetries(Read read) -> decltype(read());
    // A settings-list entry for a setting with "Name" and "Path"; none otherwise.
    std::optional<QVariantMap> settingEntry(const QVariantMap &setting) const;
    // Adds the device record of that name when the user has none: 0 or the
    // store's failure.
    int ensureDevice(QvCoreDataUserProtocol &user, const QString &device);
    // Macros and inter-device functions: added, else updated, then their entry.
    int pushAccountItem(const QVariantMap &item, bool macro);
    // Tier lists and layers of a profile: saved, then their entry.
    int pushProfileRecord(const QVariantMap &item, bool tierList);
    int refreshUserData();
    // Offline when the session cannot send or offline mode is on.
    [[nodiscard]] bool isSessionOffline();
    void route(const QVariantMap &item, const QVariantMap &settings, int changeType);

    std::shared_ptr<QvCoreDataStorageProtocol> _dataStorage;
    QvCoreMetaDataDelegate *_coreMetaDataDelegate; // not owned
    std::mutex _userLock;
    std::shared_ptr<QvCoreDataUserProtocol> _userData; // under _userLock
    std::unique_ptr<qv::SerialQueue> _operationQ;
    std::atomic<bool> _online {false};
    std::atomic<bool> _tokenValid {true};
    std::atomic<bool> _queryServer {false};
    QvDataSyncService *_syncData = nullptr; // not owned
    QvOfflineService *_offline = nullptr;   // not owned
    DeviceFieldsLookup _deviceFields;
    std::unique_ptr<qv::SerialQueue> _offlineQ;
    std::atomic<int> _replaysRunning {0};
    std::atomic<bool> _closing {false};
    // Lets work queued on the main queue find out that the bridge is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace qv::updater
