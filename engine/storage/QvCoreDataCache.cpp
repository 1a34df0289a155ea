#include "engine/storage/QvCoreDataCache.h"

#include "engine/storage/QvCacheMaps.h"
#include "engine/storage/QvStoreClientResultCode.h"
#include "platform/foundation/SerialQueue.h"

#include <algorithm>

namespace qv {
namespace {

using namespace cachekey;
using namespace cachemaps;

bool has(const QVariantMap &operation, std::initializer_list<QString> keys)
{
    for (const QString &key : keys) {
        if (!operation.contains(key) || !operation.value(key).isValid())
            return false;
    }
    return true;
}

// The first failure of a run of store calls, or done.
void fold(int &result, int next)
{
    if (result == StoreClientResultDone)
        result = next;
}

} // namespace

QvCoreDataCache::QvCoreDataCache() = default;

QvCoreDataCache::~QvCoreDataCache()
{
    _coredatachangeq.reset();
    // Queued writes are carried out, not dropped.
    if (_operationQueue)
        _operationQueue->waitUntilIdle();
    _operationQueue.reset();
    _dataController.reset();
}

QvCoreDataCache *QvCoreDataCache::sharedInstance()
{
    // Made once, filled before the first caller goes on; kept for the process.
    static QvCoreDataCache *const shared = create().release();
    return shared;
}

std::unique_ptr<QvCoreDataCache> QvCoreDataCache::create(std::shared_ptr<QvCoreDataStorageProtocol> storage)
{
    std::unique_ptr<QvCoreDataCache> cache(new QvCoreDataCache);
    cache->start(std::move(storage));
    return cache;
}

void QvCoreDataCache::start(std::shared_ptr<QvCoreDataStorageProtocol> storage)
{
    _dataController = std::make_unique<QvCoreDataController>();
    _operationQueue = std::make_unique<SerialQueue>(QStringLiteral("com.quorvikhub.qvcoredatacache.operationq"));
    _coredatachangeq = std::make_unique<SerialQueue>(
        QStringLiteral("com.quorvikhub.qvcoredatacache.coredatachangeq.QvCoreDataCache(0x%1)")
            .arg(quintptr(this), 0, 16));
    // Without a store the cache still comes up, with empty maps.
    (void)(storage ? _dataController->loadCoreData(std::move(storage)) : _dataController->loadCoreData());
    _dataController->setDelegate(this);
    // The first fill blocks its caller until it is done. The write queue is
    // still idle, so the caller runs it itself as the queue's item: no
    // thread switch and no wait for a fresh worker to be scheduled.
    _operationQueue->sync([this] { (void)processCoreData({{operationId, CacheOperationRefreshAll}}); });
}

void QvCoreDataCache::setDelegate(QvCoreDataCacheProtocol *delegate, const QString &group)
{
    if (!delegate || group.isEmpty())
        return;
    std::lock_guard lock(_mutex);
    // Once per group: a facade that sets its delegate again must not hear
    // every change twice.
    std::vector<QvCoreDataCacheProtocol *> &members = _delegates[group];
    if (std::find(members.begin(), members.end(), delegate) == members.end())
        members.push_back(delegate);
}

void QvCoreDataCache::removeDelegate(QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    for (auto &[group, list] : _delegates)
        std::erase(list, delegate);
}

std::vector<QvCoreDataCacheProtocol *> QvCoreDataCache::delegates(const QString &group) const
{
    std::lock_guard lock(_mutex);
    const auto it = _delegates.find(group);
    return it == _delegates.end() ? std::vector<QvCoreDataCacheProtocol *>() : it->second;
}

void QvCoreDataCache::setDefault(const QVariantMap &profile, const QString &deviceName)
{
    if (profile.isEmpty() || deviceName.isEmpty())
        return;
    std::lock_guard lock(_mutex);
    _defaults.insert(deviceName, profile);
}

void QvCoreDataCache::addOperation(const QVariantMap &operation, QvCoreDataCacheProtocol *delegate)
{
    if (operation.isEmpty() || !_operationQueue)
        return;
    _operationQueue->async([this, operation, delegate] {
        const QVariantMap completion = processCoreData(operation);
        if (delegate)
            delegate->coreDataChanged(completion);
    });
}

void QvCoreDataCache::queue(const QVariantMap &operation, bool wait)
{
    addOperation(operation, nullptr);
    if (wait)
        waitforOperation();
}

void QvCoreDataCache::waitforOperation()
{
    if (_operationQueue)
        _operationQueue->waitUntilIdle();
}

void QvCoreDataCache::refreshAllAndWait(bool wait)
{
    queue({{operationId, CacheOperationRefreshAll}}, wait);
}

void QvCoreDataCache::refreshProfilesForDevice(const QString &deviceName, bool wait)
{
    queue({{operationId, CacheOperationRefreshDevice}, {device, deviceName}}, wait);
}

void QvCoreDataCache::refreshMacrosAndWait(bool wait)
{
    queue({{operationId, CacheOperationRefreshMacros}}, wait);
}

void QvCoreDataCache::refreshInterDeviceFunctionsAndWait(bool wait)
{
    queue({{operationId, CacheOperationRefreshInterDeviceFunctions}}, wait);
}

void QvCoreDataCache::refreshCalibrationListForDevice(const QString &deviceName, bool wait)
{
    queue({{operationId, CacheOperationRefreshCalibrationList}, {device, deviceName}}, wait);
}

void QvCoreDataCache::refreshLocalCalibrationListForDevice(const QString &deviceName, bool wait)
{
    queue({{operationId, CacheOperationRefreshLocalCalibrationList}, {device, deviceName}}, wait);
}

void QvCoreDataCache::refreshRGBLayersForDevice(const QString &deviceName, const QString &profileUUID, bool wait)
{
    queue({{operationId, CacheOperationRefreshRGBLayers}, {device, deviceName}, {profileUuid, profileUUID}}, wait);
}

QVariantMap QvCoreDataCache::processCoreData(const QVariantMap &operation)
{
    bool known = false;
    const int id = operation.value(operationId).toInt(&known);
    int result = StoreClientResultFailed;
    if (known && id >= kCacheOperationFirst && id <= kCacheOperationLast && _dataController) {
        result = perform(id, operation);
        settle(id, operation, result);
        followReferences(id, operation, result);
    }
    return {{cachekey::result, result}, {cachekey::operation, operation}};
}

// The store call of one operation; 1 when an operand is missing.
int QvCoreDataCache::perform(int id, const QVariantMap &op)
{
    QvCoreDataController &store = *_dataController;
    const QVariant detailsValue = op.value(details);
    const QVariantMap detailMap = detailsValue.toMap();
    const QString deviceName = text(op, device);
    switch (id) {
    case CacheOperationAddMacro:
        return has(op, {details}) ? store.addMacro(detailMap) : StoreClientResultFailed;
    case CacheOperationUpdateMacro:
        return has(op, {details, macroUuid}) ? store.updateMacroWithUUID(text(op, macroUuid), detailMap)
                                             : StoreClientResultFailed;
    case CacheOperationDeleteMacro:
        return has(op, {macroUuid}) ? store.deleteMacroWithUUID(text(op, macroUuid)) : StoreClientResultFailed;
    case CacheOperationDeleteAllMacros: {
        if (!has(op, {uuids}))
            return StoreClientResultFailed;
        int result = StoreClientResultDone;
        for (const QVariant &uuid : op.value(uuids).toList())
            fold(result, store.deleteMacroWithUUID(uuid.toString()));
        return result;
    }
    case CacheOperationAddProfile:
        return has(op, {details, device}) ? store.addProfile(detailMap, deviceName) : StoreClientResultFailed;
    case CacheOperationUpdateProfile:
        return has(op, {details, profileUuid, device})
                   ? store.updateProfileWithUUID(text(op, profileUuid), detailMap, deviceName)
                   : StoreClientResultFailed;
    case CacheOperationDeleteProfile:
        return has(op, {profileUuid, device}) ? store.deleteProfileWithUUID(text(op, profileUuid), deviceName)
                                              : StoreClientResultFailed;
    case CacheOperationDeleteAllProfiles: {
        if (!has(op, {uuids, device}))
            return StoreClientResultFailed;
        int result = StoreClientResultDone;
        for (const QVariant &uuid : op.value(uuids).toList())
            fold(result, store.deleteProfileWithUUID(uuid.toString(), deviceName));
        return result;
    }
    case CacheOperationUpdateDeviceSetting:
        return has(op, {details, device}) ? store.updateDeviceSettingForDevice(deviceName, detailMap)
                                          : StoreClientResultFailed;
    case CacheOperationAddDevice: {
        if (!has(op, {device, pid, vid, type}))
            return StoreClientResultFailed;
        const auto p = quint16(op.value(pid).toUInt());
        const auto v = quint16(op.value(vid).toUInt());
        int result = store.addDevice(deviceName, p, v, text(op, type));
        fold(result, store.addLocalDevice(deviceName, p, v, text(op, type)));
        return result;
    }
    case CacheOperationRemoveDevice: {
        if (!has(op, {device}))
            return StoreClientResultFailed;
        int result = store.removeDevice(deviceName);
        fold(result, store.removeLocalDevice(deviceName));
        return result;
    }
    case CacheOperationRefreshAll:
        refreshAll();
        return StoreClientResultDone;
    case CacheOperationRefreshDevice:
        if (!has(op, {device}))
            return StoreClientResultFailed;
        refreshDevice(deviceName);
        return StoreClientResultDone;
    case CacheOperationRefreshMacros:
        refreshMacros();
        return StoreClientResultDone;
    case CacheOperationRefreshInterDeviceFunctions:
        refreshInterDeviceFunctions();
        return StoreClientResultDone;
    case CacheOperationRefreshCalibrationList:
        if (!has(op, {device}))
            return StoreClientResultFailed;
        refreshCalibrationList(deviceName);
        return StoreClientResultDone;
    case CacheOperationRefreshLocalCalibrationList:
        if (!has(op, {device}))
            return StoreClientResultFailed;
        refreshLocalCalibrationList(deviceName);
        return StoreClientResultDone;
    case CacheOperationAddInterDeviceFunction:
        return has(op, {details}) ? store.addInterDeviceFunction(detailMap) : StoreClientResultFailed;
    case CacheOperationUpdateInterDeviceFunction:
        return has(op, {details, interDeviceUuid})
                   ? store.updateInterDeviceFunctionWithUUID(text(op, interDeviceUuid), detailMap)
                   : StoreClientResultFailed;
    case CacheOperationDeleteInterDeviceFunction:
        return has(op, {interDeviceUuid}) ? store.deleteInterDeviceFunctionWithUUID(text(op, interDeviceUuid))
                                          : StoreClientResultFailed;
    case CacheOperationDeleteAllInterDeviceFunctions: {
        if (!has(op, {uuids}))
            return StoreClientResultFailed;
        int result = StoreClientResultDone;
        for (const QVariant &uuid : op.value(uuids).toList())
            fold(result, store.deleteInterDeviceFunctionWithUUID(uuid.toString()));
        return result;
    }
    case CacheOperationUpdateCalibrationList:
        return has(op, {details, device}) ? store.updateCalibrationListForDevice(deviceName, detailMap)
                                          : StoreClientResultFailed;
    case CacheOperationUpdateLocalCalibrationList:
        // Only for a device the local user already has: a calibration never
        // makes a device record without its ids and type.
        if (!has(op, {details, device}))
            return StoreClientResultFailed;
        if (const int check = store.checkLocalCoreData())
            return check;
        if (!store.hasLocalDevice(deviceName))
            return StoreClientResultFailed;
        return store.updateLocalCalibrationListForDevice(deviceName, detailMap);
    case CacheOperationRefreshRGBLayers:
        if (!has(op, {device, profileUuid}))
            return StoreClientResultFailed;
        refreshRGBLayers(deviceName, text(op, profileUuid));
        return StoreClientResultDone;
    case CacheOperationSaveRGBLayer:
        return has(op, {details, device, profileUuid})
                   ? store.saveLayerSettings(detailMap, deviceName, text(op, profileUuid))
                   : StoreClientResultFailed;
    case CacheOperationDeleteRGBLayer:
        return has(op, {rgbLayerUuid, device, profileUuid})
                   ? store.deleteLayerSettings(text(op, rgbLayerUuid), deviceName, text(op, profileUuid))
                   : StoreClientResultFailed;
    case CacheOperationSaveRGBLayerList:
        return has(op, {details, device, profileUuid})
                   ? store.saveLayerSettingList(detailsValue.toList(), deviceName, text(op, profileUuid))
                   : StoreClientResultFailed;
    default:
        return StoreClientResultFailed;
    }
}

void QvCoreDataCache::refreshMacros()
{
    std::optional<QVariantList> macros;
    const bool ok = _dataController->getMacros(macros) == StoreClientResultDone;
    populateMacros(ok ? macros : std::nullopt);
}

void QvCoreDataCache::refreshInterDeviceFunctions()
{
    std::optional<QVariantList> functions;
    const bool ok = _dataController->getInterDeviceFunctions(functions) == StoreClientResultDone;
    populateInterDeviceFunctions(ok ? functions : std::nullopt);
}

void QvCoreDataCache::refreshCalibrationList(const QString &deviceName)
{
    {
        std::lock_guard lock(_mutex);
        if (_calibrationList)
            _calibrationList->remove(deviceName);
    }
    std::optional<QVariantMap> list;
    const bool ok = _dataController->getCalibrationListForDevice(deviceName, list) == StoreClientResultDone;
    populateCalibrationListForDevice(deviceName, ok ? list : std::nullopt);
}

void QvCoreDataCache::refreshLocalCalibrationList(const QString &deviceName)
{
    {
        std::lock_guard lock(_mutex);
        if (_calibrationListLocal)
            _calibrationListLocal->remove(deviceName);
    }
    std::optional<QVariantMap> list;
    const bool ok = _dataController->getLocalCalibrationListForDevice(deviceName, list) == StoreClientResultDone;
    populateLocalCalibrationListForDevice(deviceName, ok ? list : std::nullopt);
}

void QvCoreDataCache::refreshRGBLayers(const QString &deviceName, const QString &profileUUID)
{
    std::optional<QVariantList> layers;
    const bool ok = _dataController->getAllLayerSettings(layers, deviceName, profileUUID) == StoreClientResultDone;
    populateRGBLayers(ok ? layers : std::nullopt, deviceName, profileUUID);
}

void QvCoreDataCache::refreshDevice(const QString &deviceName)
{
    const QvCoreDataController::FillScope fill(*_dataController);
    forgetDevice(deviceName);
    std::optional<QVariantList> profiles;
    std::optional<QVariantMap> setting;
    const int read = _dataController->getProfilesAndDeviceSetting(deviceName, profiles, setting);
    fillDevice(deviceName, read, profiles, setting);
}

void QvCoreDataCache::refreshDevice(const QString &deviceName, const std::optional<QVariantMap> &record)
{
    forgetDevice(deviceName);
    std::optional<QVariantList> profiles;
    std::optional<QVariantMap> setting;
    const int read = _dataController->getProfilesAndDeviceSetting(deviceName, record, profiles, setting);
    fillDevice(deviceName, read, profiles, setting);
}

void QvCoreDataCache::forgetDevice(const QString &deviceName)
{
    std::lock_guard lock(_mutex);
    if (_profiles)
        _profiles->remove(deviceName);
    if (_deviceSettings)
        _deviceSettings->remove(deviceName);
}

void QvCoreDataCache::fillDevice(const QString &deviceName, int read, const std::optional<QVariantList> &profiles,
                                 const std::optional<QVariantMap> &setting)
{
    const bool ok = read == StoreClientResultDone;
    populateProfilesForDevice(deviceName, ok ? profiles : std::nullopt);
    populateDeviceSettingForDevice(deviceName, setting);
    if (!ok || !profiles)
        return;
    for (const QVariant &profile : std::as_const(*profiles)) {
        const QVariant id = profile.toMap().value(kProfileID);
        if (id.isValid())
            refreshRGBLayers(deviceName, id.toString());
    }
}

void QvCoreDataCache::refreshAll()
{
    // One validation of the user for the whole fill, and one read of the
    // device records for both the names and the settings.
    const QvCoreDataController::FillScope fill(*_dataController);
    refreshMacros();
    refreshInterDeviceFunctions();
    {
        std::lock_guard lock(_mutex);
        _calibrationList.reset();
        _calibrationListLocal.reset();
    }
    const QVariantList devices = _dataController->getDevices().value_or(QVariantList());
    const QStringList names = QvCoreDataController::deviceNames(devices);
    for (const QString &name : names) {
        refreshCalibrationList(name);
        refreshLocalCalibrationList(name);
    }
    {
        std::lock_guard lock(_mutex);
        _profiles.reset();
        _deviceSettings.reset();
        _rgblayers.reset();
        // Rebuilt from the profiles read below.
        if (_profilesMapping)
            _profilesMapping->clear();
        if (_macrosMapping)
            _macrosMapping->clear();
    }
    const QHash<QString, QVariantMap> records = QvCoreDataController::devicesByName(devices);
    for (const QString &name : names)
        refreshDevice(name, records.value(name));
}

} // namespace qv
