#pragma once
// The engine's in-memory copy of the active user's stored profiles, macros,
// inter-device functions, lighting layers, device settings and calibration
// lists, and the one write queue through which every store write and refresh
// runs, in order, on a single worker. Readers are answered from memory with
// copies; writers change memory at once and queue the store write once, its
// completion going to the writer alone. A store write that fails is reported
// to its writer and the affected data is read back from the store, so memory
// never keeps what the store refused (without a store at all, memory keeps
// the writes until the process ends). The maps are guarded by one mutex that
// is never held across store I/O, delegate calls or waits. Any thread.

#include "engine/storage/QvCacheOperation.h"
#include "engine/storage/QvCoreDataCacheProtocol.h"
#include "engine/storage/QvCoreDataController.h"
#include "engine/storage/QvCoreDataControllerProtocol.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace qv {

class SerialQueue;

class QvCoreDataCache : public QvCoreDataControllerProtocol
{
public:
    static inline const QString kMacrosGroup = QStringLiteral("Macros");
    static inline const QString kInterDeviceGroup = QStringLiteral("InterDevice");

    // The process's cache, made and filled from the store bundle on the
    // first call (which blocks until the fill is done); never destroyed.
    static QvCoreDataCache *sharedInstance();
    // A cache of its own over the given storage object, or over the store
    // bundle for none; filled before it returns. Destruction waits for the
    // queued writes.
    static std::unique_ptr<QvCoreDataCache> create(std::shared_ptr<QvCoreDataStorageProtocol> storage = nullptr);
    ~QvCoreDataCache() override;
    QvCoreDataCache(const QvCoreDataCache &) = delete;
    QvCoreDataCache &operator=(const QvCoreDataCache &) = delete;

    // Used only on the worker.
    [[nodiscard]] QvCoreDataController *dataController() const { return _dataController.get(); }
    [[nodiscard]] bool hasStore() const { return _dataController->isLoaded(); }

    // Not owned; a receiver stays registered until removed.
    void setDelegate(QvCoreDataCacheProtocol *delegate, const QString &group);
    // Takes the receiver out of every group (a receiver about to go away).
    void removeDelegate(QvCoreDataCacheProtocol *delegate);
    [[nodiscard]] std::vector<QvCoreDataCacheProtocol *> delegates(const QString &group) const;
    void setDefault(const QVariantMap &profile, const QString &deviceName);

    // Queues the operation; the delegate, when given, hears its completion.
    void addOperation(const QVariantMap &operation, QvCoreDataCacheProtocol *delegate);
    // Runs one operation (on the worker): {"result", "operation"}.
    [[nodiscard]] QVariantMap processCoreData(const QVariantMap &operation);

    void refreshAllAndWait(bool wait);
    void refreshProfilesForDevice(const QString &deviceName, bool wait);
    void refreshMacrosAndWait(bool wait);
    void refreshInterDeviceFunctionsAndWait(bool wait);
    void refreshCalibrationListForDevice(const QString &deviceName, bool wait);
    void refreshLocalCalibrationListForDevice(const QString &deviceName, bool wait);
    void refreshRGBLayersForDevice(const QString &deviceName, const QString &profileUUID, bool wait);
    // Blocks until every queued operation has run.
    void waitforOperation();

    // Fillers: what the store client read, or none when the read failed.
    void populateMacros(const std::optional<QVariantList> &macros);
    void populateInterDeviceFunctions(const std::optional<QVariantList> &functions);
    void populateProfilesForDevice(const QString &deviceName, const std::optional<QVariantList> &profiles);
    void populateRGBLayers(const std::optional<QVariantList> &layers, const QString &deviceName,
                           const QString &profileUUID);
    void populateDeviceSettingForDevice(const QString &deviceName, const std::optional<QVariantMap> &setting);
    void populateCalibrationListForDevice(const QString &deviceName, const std::optional<QVariantMap> &list);
    void populateLocalCalibrationListForDevice(const QString &deviceName, const std::optional<QVariantMap> &list);

    // Reads: copies, none when not cached. The values are Qt's implicitly
    // shared containers, so a reader's changes never reach the cache.
    [[nodiscard]] std::optional<QVariantMap> getMacrosInDictionary() const;
    [[nodiscard]] std::optional<QVariantMap> getMacroWithMacroUUID(const QString &uuid) const;
    [[nodiscard]] std::optional<QVariantMap> getInterDeviceFunctionsInDictionary() const;
    [[nodiscard]] std::optional<QVariantMap> getProfilesInDictionaryFromDevice(const QString &deviceName) const;
    [[nodiscard]] std::optional<QVariantMap> getProfileWithUUID(const QString &uuid, const QString &deviceName) const;
    [[nodiscard]] std::optional<QVariantMap> getRGBLayers(const QString &deviceName, const QString &profileUUID) const;
    [[nodiscard]] std::optional<QVariantMap> getDeviceSetting(const QString &deviceName) const;
    [[nodiscard]] std::optional<QVariantMap> getCalibrationList(const QString &deviceName) const;
    [[nodiscard]] std::optional<QVariantMap> getLocalCalibrationList(const QString &deviceName) const;
    [[nodiscard]] std::optional<QVariantList> getMacros() const;
    [[nodiscard]] std::optional<QVariantList> getInterDeviceFunctions() const;
    [[nodiscard]] std::optional<QVariantMap> getInterDeviceFunctionWithUUID(const QString &uuid) const;
    [[nodiscard]] std::optional<QVariantList> getProfilesFromDevice(const QString &deviceName) const;

    // Writes: memory changes at once and the store write is queued once,
    // with `delegate` (the writer) hearing its completion. An empty
    // dictionary, list or name counts as missing. CacheResultCode.
    [[nodiscard]] int addMacro(const QVariantMap &macro, QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] int updateMacro(const QVariantMap &macro, const QString &uuid,
                                  QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] int removeMacroWithUUID(const QString &uuid, QvCoreDataCacheProtocol *delegate = nullptr);
    // Drops the whole collection: readers answer none until a refresh or add.
    [[nodiscard]] int removeAllMacros(QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] int addInterDeviceFunction(const QVariantMap &function, QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] int updateInterDeviceFunction(const QVariantMap &function, const QString &uuid,
                                                QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] int removeInterDeviceFunctionWithUUID(const QString &uuid,
                                                        QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] int removeAllInterDeviceFunctions(QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] int addProfile(const QVariantMap &profile, const QString &deviceName,
                                 QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] int updateProfileWithUUID(const QString &uuid, const QVariantMap &profile,
                                            const QString &deviceName, QvCoreDataCacheProtocol *delegate = nullptr);
    // Needs the device's entry only: an uncached uuid still reaches the store.
    [[nodiscard]] int removeProfileWithUUID(const QString &uuid, const QString &deviceName,
                                            QvCoreDataCacheProtocol *delegate = nullptr);
    // Keeps the device's cached settings.
    [[nodiscard]] int removeAllProfilesFromDevice(const QString &deviceName,
                                                  QvCoreDataCacheProtocol *delegate = nullptr);

    // Lighting layers of a device's profile, keyed by their "uuid".
    [[nodiscard]] std::optional<QVariantList> rgbLayersFromDevice(const QString &deviceName,
                                                                  const QString &profileUUID) const;
    [[nodiscard]] std::optional<QVariantMap> getRGBLayersFromProfile(const QString &profileUUID,
                                                                     const QString &deviceName) const;
    [[nodiscard]] std::optional<QVariantMap> getRGBLayerWithUUID(const QString &uuid, const QString &deviceName,
                                                                 const QString &profileUUID) const;
    [[nodiscard]] int saveRGBLayer(const QVariantMap &layer, const QString &deviceName, const QString &profileUUID,
                                   QvCoreDataCacheProtocol *delegate = nullptr);
    // Adds and replaces; cached layers not in the list stay.
    [[nodiscard]] int saveRGBLayerList(const QVariantList &layers, const QString &deviceName,
                                       const QString &profileUUID, QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] int removeRGBLayerWithUUID(const QString &uuid, const QString &deviceName,
                                             const QString &profileUUID, QvCoreDataCacheProtocol *delegate = nullptr);

    // Device settings live in memory only: nothing is queued.
    [[nodiscard]] std::optional<QVariantMap> getDeviceSettingsForDevice(const QString &deviceName) const;
    [[nodiscard]] int updateDeviceSettings(const QVariantMap &settings, const QString &deviceName);

    // The store's device records, for the active and the local user.
    void addDevice(const QString &deviceName, quint16 pid, quint16 vid, const QString &deviceType);
    void removeDevice(const QString &deviceName);

    // Calibration lists and the mouse mats in them ("Mats", one mat per
    // "SQUAL" string); every write queues the device's whole list.
    [[nodiscard]] std::optional<QVariantMap> getCalibrationSettings(const QString &deviceName) const;
    [[nodiscard]] int updateCalibrationSettings(const QVariantMap &calibration, const QString &deviceName,
                                                QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] std::optional<QVariantList> getMatsForDevice(const QString &deviceName) const;
    [[nodiscard]] int addMat(const QVariantMap &mat, const QString &deviceName,
                             QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] int updateMat(const QString &squal, const QVariantMap &mat, const QString &deviceName,
                                QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] int removeMat(const QString &squal, const QString &deviceName,
                                QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] std::optional<QVariantMap> getLocalCalibrationSettings(const QString &deviceName) const;
    [[nodiscard]] int updateLocalCalibrationSettings(const QVariantMap &calibration, const QString &deviceName,
                                                     QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] std::optional<QVariantList> getLocalMatsForDevice(const QString &deviceName) const;
    [[nodiscard]] int addLocalMat(const QVariantMap &mat, const QString &deviceName,
                                  QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] int updateLocalMat(const QString &squal, const QVariantMap &mat, const QString &deviceName,
                                     QvCoreDataCacheProtocol *delegate = nullptr);
    [[nodiscard]] int removeLocalMat(const QString &squal, const QString &deviceName,
                                     QvCoreDataCacheProtocol *delegate = nullptr);

    // Changes from other processes (main thread): handled one at a time, in
    // arrival order, on the change queue. Each brings the affected data up to
    // date behind every queued write, then tells the receivers of its group.
    void coreDataChange(int change, const QVariantMap &changes) override;
    // Blocks until every change that arrived so far has been handled.
    void waitForChanges();

    // Reference maps: device name -> referenced profile or macro uuid ->
    // referencing "ProfileID" -> the names of its buttons and keys per list
    // ("Buttons", "Keys", "QvKeys"), or per keymap position ("0", "1", ...)
    // for profiles with "Keymap". On the worker: the builders replace what a
    // profile referred to before; the cascades reset the keys that refer to
    // a deleted item to the device's default assignment (the "DEFAULT"
    // assignment where the default profile has none), store each touched
    // profile again and tell the device's receivers (change 11).
    void getProfileMacroMaps(const QVariantMap &profile, const QString &deviceName);
    void getProfileMacroKeymapMaps(const QVariantMap &profile, const QString &deviceName);
    void setToDefaultAllProfileUsingProfileUUID(const QString &uuid, const QString &deviceName);
    void setToDefaultAllKeymapsInProfileUsingProfileUUID(const QString &uuid, const QString &deviceName);
    void setToDefaultAllProfileUsingMacroUUID(const QString &uuid);
    void setToDefaultAllKeymapsInProfileUsingMacroUUID(const QString &uuid, const QString &deviceName);
    [[nodiscard]] std::optional<QVariantMap> profilesMapping() const;
    [[nodiscard]] std::optional<QVariantMap> macrosMapping() const;

private:
    void handleCoreDataChange(int change, const QVariantMap &changes);
    // The receivers of every group, group by group.
    [[nodiscard]] std::vector<QvCoreDataCacheProtocol *> allDelegates() const;
    // The reference bookkeeping of a finished operation (on the worker).
    void followReferences(int id, const QVariantMap &operation, int result);
    // Under the guard: a profile's references replace its earlier ones; a
    // device's references are rebuilt from its profiles; a profile's own
    // references are dropped.
    void recordReferences(const QVariantMap &profile, const QString &deviceName);
    void rebuildReferences(const QString &deviceName, const QVariantMap &profiles);
    void forgetReferencesOf(const QString &profileUUID, const QString &deviceName);
    // One cascade over one device: resets the keys listed under `uuid` that
    // still refer to it, then removes the device's entry for `uuid`. The walk
    // follows the default profile's form, or the keymap form when forced.
    enum class Reference { Profile, Macro };
    void cascade(Reference kind, const QString &uuid, const QString &deviceName, bool keymapWalk);
    QvCoreDataCache();
    void start(std::shared_ptr<QvCoreDataStorageProtocol> storage);
    void queue(const QVariantMap &operation, bool wait);
    [[nodiscard]] int perform(int id, const QVariantMap &operation);
    // Queues a write whose change memory already holds, marking its items as
    // last written by it; under the guard.
    void queueWrite(QVariantMap operation, QvCoreDataCacheProtocol *delegate);
    [[nodiscard]] std::function<void(QVariantMap)> queueFor(QvCoreDataCacheProtocol *delegate);
    // After a write: memory takes what the store now holds, for every item
    // that no later write has changed since.
    void settle(int id, const QVariantMap &operation, int result);
    // Reads the device's settings from the store when memory has none.
    void learnDeviceSettings(const QString &deviceName);
    void refreshAll();
    void refreshDevice(const QString &deviceName);
    // The same with the device's store record already read (nothing: none).
    void refreshDevice(const QString &deviceName, const std::optional<QVariantMap> &record);
    void forgetDevice(const QString &deviceName);
    void fillDevice(const QString &deviceName, int read, const std::optional<QVariantList> &profiles,
                    const std::optional<QVariantMap> &setting);
    void refreshMacros();
    void refreshInterDeviceFunctions();
    void refreshCalibrationList(const QString &deviceName);
    void refreshLocalCalibrationList(const QString &deviceName);
    void refreshRGBLayers(const QString &deviceName, const QString &profileUUID);
    // The mat writes on one of the two calibration maps; under the guard.
    enum class MatChange { Add, Update, Remove };
    [[nodiscard]] int changeMat(std::optional<QVariantMap> &lists, int operation, MatChange change,
                                const QString &squal, const QVariantMap &mat, const QString &deviceName,
                                QvCoreDataCacheProtocol *delegate);
    [[nodiscard]] int storeCalibration(std::optional<QVariantMap> &lists, int operation,
                                       const QVariantMap &calibration, const QString &deviceName,
                                       QvCoreDataCacheProtocol *delegate);

    mutable std::mutex _mutex; // guards every map below and _delegates
    std::optional<QVariantMap> _profiles;
    std::optional<QVariantMap> _macros;
    std::optional<QVariantMap> _rgblayers;
    std::optional<QVariantMap> _deviceSettings;
    std::optional<QVariantMap> _interDeviceFunctions;
    std::optional<QVariantMap> _calibrationList;
    std::optional<QVariantMap> _calibrationListLocal;
    std::map<QString, std::vector<QvCoreDataCacheProtocol *>> _delegates;
    QVariantMap _defaults;
    std::optional<QVariantMap> _profilesMapping;
    std::optional<QVariantMap> _macrosMapping;
    quint64 _writeSerial = 0;
    std::map<QString, quint64> _latestWrite; // item -> serial of its last queued write
    std::unique_ptr<QvCoreDataController> _dataController;
    std::unique_ptr<SerialQueue> _operationQueue;
    std::unique_ptr<SerialQueue> _coredatachangeq;
};

} // namespace qv
