// Changes that other processes made in the store: each is handled on the
// change queue, one at a time in arrival order. The affected part of memory
// is refreshed behind every write queued before it, and only then are the
// receivers of the affected group told. The store never delivers this
// process's own changes, so the engine's writes are not echoed.
#include "engine/storage/QvCoreDataCache.h"

#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"
#include "platform/foundation/SerialQueue.h"

namespace qv {
namespace {

const QString kDeviceName = QLatin1String(kCoreDataDeviceNameKey);
const QString kUUID = QLatin1String(kCoreDataUUIDKey);
const QString kLayerUuid = QLatin1String(kCoreDataItemUuidKey);
const QString kLayerFiles = QLatin1String(kCoreDataLayerFilesKey);

bool has(const QVariantMap &changes, std::initializer_list<QString> keys)
{
    for (const QString &key : keys) {
        if (!changes.value(key).isValid())
            return false;
    }
    return true;
}

} // namespace

void QvCoreDataCache::coreDataChange(int change, const QVariantMap &changes)
{
    if (_coredatachangeq)
        _coredatachangeq->async([this, change, changes] { handleCoreDataChange(change, changes); });
}

void QvCoreDataCache::waitForChanges()
{
    // From the worker this could wait on itself: a change waits on the worker.
    if (!_coredatachangeq || (_operationQueue && _operationQueue->isCurrent()))
        return;
    _coredatachangeq->waitUntilIdle();
}

std::vector<QvCoreDataCacheProtocol *> QvCoreDataCache::allDelegates() const
{
    std::lock_guard lock(_mutex);
    std::vector<QvCoreDataCacheProtocol *> all;
    for (const auto &[group, list] : _delegates)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

void QvCoreDataCache::handleCoreDataChange(int change, const QVariantMap &changes)
{
    const bool hasDevice = has(changes, {kDeviceName});
    const QString deviceName = changes.value(kDeviceName).toString();
    const QString uuid = changes.value(kUUID).toString();
    // A batch without a device name is the user's (macros).
    const QString batchGroup = deviceName.isEmpty() ? kMacrosGroup : deviceName;

    if (change == CoreDataChangeBatchUpdateBegins && hasDevice) {
        for (QvCoreDataCacheProtocol *delegate : delegates(batchGroup))
            delegate->batchUpdateStarted(true);
    }

    switch (change) {
    case CoreDataChangeDeviceAdded:
    case CoreDataChangeDeviceRemoved:
    case CoreDataChangeDeviceUpdated:
        if (!hasDevice)
            break;
        refreshProfilesForDevice(deviceName, true);
        for (QvCoreDataCacheProtocol *delegate : delegates(deviceName))
            delegate->deviceChange(deviceName, change);
        break;
    case CoreDataChangeMacroAdded:
    case CoreDataChangeMacroRemoved:
    case CoreDataChangeMacroUpdated:
        if (!has(changes, {kUUID}))
            break;
        refreshMacrosAndWait(true);
        for (QvCoreDataCacheProtocol *delegate : delegates(kMacrosGroup))
            delegate->macroChangeUUID(uuid, change);
        break;
    case CoreDataChangeUserRemoved:
    case CoreDataChangeActiveUserSwitched:
        refreshAllAndWait(true);
        for (QvCoreDataCacheProtocol *delegate : allDelegates())
            delegate->userChange(change);
        break;
    case CoreDataChangeProfileAdded:
    case CoreDataChangeProfileRemoved:
    case CoreDataChangeProfileUpdated:
    case CoreDataChangeTierListSaved:
        if (!has(changes, {kDeviceName, kUUID}))
            break;
        refreshProfilesForDevice(deviceName, true);
        for (QvCoreDataCacheProtocol *delegate : delegates(deviceName))
            delegate->profileChageUUID(uuid, deviceName, change);
        break;
    case CoreDataChangeInterDeviceFunctionAdded:
    case CoreDataChangeInterDeviceFunctionRemoved:
    case CoreDataChangeInterDeviceFunctionUpdated:
        if (!has(changes, {kUUID}))
            break;
        refreshInterDeviceFunctionsAndWait(true);
        for (QvCoreDataCacheProtocol *delegate : delegates(kInterDeviceGroup))
            delegate->interDeviceChangeUUID(uuid, change);
        break;
    case CoreDataChangeCalibrationListSaved:
        if (!hasDevice)
            break;
        refreshCalibrationListForDevice(deviceName, true);
        for (QvCoreDataCacheProtocol *delegate : delegates(deviceName))
            delegate->calibrationListChageForDevice(deviceName, change);
        break;
    case CoreDataChangeLayerSettingsSaved:
    case CoreDataChangeLayerSettingsRemoved: {
        if (!has(changes, {kDeviceName, kUUID, kLayerUuid}))
            break;
        const QString layer = changes.value(kLayerUuid).toString();
        refreshRGBLayersForDevice(deviceName, uuid, true);
        for (QvCoreDataCacheProtocol *delegate : delegates(deviceName))
            delegate->rgblayerChange(layer, deviceName, uuid, change);
        break;
    }
    case CoreDataChangeLayerSettingListSaved: {
        if (!has(changes, {kDeviceName, kUUID, kLayerFiles}))
            break;
        const QStringList layers = changes.value(kLayerFiles).toStringList();
        refreshRGBLayersForDevice(deviceName, uuid, true);
        for (QvCoreDataCacheProtocol *delegate : delegates(deviceName)) {
            for (const QString &layer : layers)
                delegate->rgblayerChange(layer, deviceName, uuid, CoreDataChangeLayerSettingsSaved);
        }
        break;
    }
    default:
        break;
    }

    if (change == CoreDataChangeBatchUpdateEnds && hasDevice) {
        refreshAllAndWait(true);
        for (QvCoreDataCacheProtocol *delegate : delegates(batchGroup))
            delegate->batchUpdateStarted(false);
    }
}

} // namespace qv
