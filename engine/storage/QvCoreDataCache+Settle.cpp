// What memory keeps once a queued write has run. Memory changed when the
// write was accepted; a refresh that ran in between (queued earlier, or made
// by a failed write) may have replaced it with the store's older data. So a
// write that succeeded puts its items back, and one that failed has the
// affected data read back from the store, but only for items that no later
// write has changed meanwhile: those settle with their own write.
#include "engine/storage/QvCoreDataCache.h"

#include "engine/storage/QvCacheMaps.h"
#include "engine/storage/QvStoreClientResultCode.h"

namespace qv {
namespace {

using namespace cachekey;
using namespace cachemaps;

const QString kWriteSerial = QStringLiteral("writeserial");

enum class Slot { Macros, InterDevice, Profiles, Layers, Calibration, LocalCalibration };

// One item a write changed: where it lives and what it became (none when
// removed).
struct Written
{
    Slot slot;
    QStringList path;
    std::optional<QVariantMap> value;

    [[nodiscard]] QString key() const
    {
        return QString::number(int(slot)) + QChar(0x1f) + path.join(QChar(0x1f));
    }
};

std::vector<Written> writtenItems(const QVariantMap &op)
{
    const QVariantMap detailMap = op.value(details).toMap();
    const QString deviceName = text(op, device);
    const QString profile = text(op, profileUuid);
    std::vector<Written> items;
    const auto add = [&items](Slot slot, QStringList path, std::optional<QVariantMap> value) {
        if (!path.contains(QString()))
            items.push_back({slot, std::move(path), std::move(value)});
    };
    const auto removeAll = [&](Slot slot, const QStringList &prefix) {
        for (const QString &uuid : op.value(uuids).toStringList())
            add(slot, prefix + QStringList{uuid}, std::nullopt);
    };
    switch (op.value(operationId).toInt()) {
    case CacheOperationAddMacro:
        add(Slot::Macros, {detailMap.value(kMacroID).toString()}, detailMap);
        break;
    case CacheOperationUpdateMacro:
        add(Slot::Macros, {text(op, macroUuid)}, detailMap);
        break;
    case CacheOperationDeleteMacro:
        add(Slot::Macros, {text(op, macroUuid)}, std::nullopt);
        break;
    case CacheOperationDeleteAllMacros:
        removeAll(Slot::Macros, {});
        break;
    case CacheOperationAddInterDeviceFunction:
        add(Slot::InterDevice, {detailMap.value(kInterdeviceID).toString()}, detailMap);
        break;
    case CacheOperationUpdateInterDeviceFunction:
        add(Slot::InterDevice, {text(op, interDeviceUuid)}, detailMap);
        break;
    case CacheOperationDeleteInterDeviceFunction:
        add(Slot::InterDevice, {text(op, interDeviceUuid)}, std::nullopt);
        break;
    case CacheOperationDeleteAllInterDeviceFunctions:
        removeAll(Slot::InterDevice, {});
        break;
    case CacheOperationAddProfile:
        add(Slot::Profiles, {deviceName, detailMap.value(kProfileID).toString()}, detailMap);
        break;
    case CacheOperationUpdateProfile:
        add(Slot::Profiles, {deviceName, profile}, detailMap);
        break;
    case CacheOperationDeleteProfile:
        add(Slot::Profiles, {deviceName, profile}, std::nullopt);
        break;
    case CacheOperationDeleteAllProfiles:
        removeAll(Slot::Profiles, {deviceName});
        break;
    case CacheOperationSaveRGBLayer:
        add(Slot::Layers, {deviceName, profile, detailMap.value(kLayerUuid).toString()}, detailMap);
        break;
    case CacheOperationSaveRGBLayerList:
        for (const QVariant &layer : op.value(details).toList()) {
            const QVariantMap map = layer.toMap();
            add(Slot::Layers, {deviceName, profile, map.value(kLayerUuid).toString()}, map);
        }
        break;
    case CacheOperationDeleteRGBLayer:
        add(Slot::Layers, {deviceName, profile, text(op, rgbLayerUuid)}, std::nullopt);
        break;
    case CacheOperationUpdateCalibrationList:
        add(Slot::Calibration, {deviceName}, detailMap);
        break;
    case CacheOperationUpdateLocalCalibrationList:
        add(Slot::LocalCalibration, {deviceName}, detailMap);
        break;
    default:
        break;
    }
    return items;
}

// Sets or removes the dictionary at `path` below `root`; a removal makes no
// missing level.
void place(std::optional<QVariantMap> &root, const QStringList &path, const std::optional<QVariantMap> &value)
{
    if (!root) {
        if (!value)
            return;
        root = QVariantMap();
    }
    const auto placeIn = [&value](QVariantMap &map, const QStringList &rest, auto &self) -> void {
        const QString &key = rest.first();
        if (rest.size() == 1) {
            if (value)
                map.insert(key, *value);
            else
                map.remove(key);
            return;
        }
        if (!value && !map.contains(key))
            return;
        QVariantMap child = map.value(key).toMap();
        self(child, rest.mid(1), self);
        map.insert(key, child);
    };
    placeIn(*root, path, placeIn);
}

} // namespace

void QvCoreDataCache::queueWrite(QVariantMap operation, QvCoreDataCacheProtocol *delegate)
{
    const quint64 serial = ++_writeSerial;
    operation.insert(kWriteSerial, serial);
    for (const Written &item : writtenItems(operation))
        _latestWrite[item.key()] = serial;
    addOperation(operation, delegate);
}

void QvCoreDataCache::settle(int id, const QVariantMap &op, int result)
{
    if (id == CacheOperationAddDevice) {
        // A device that the start-up refresh did not find has no settings in
        // memory until something reads them; without them its profile
        // facade answers nothing. Whether the store added the device now or
        // held it already, its record is there to read.
        learnDeviceSettings(text(op, device));
        return;
    }
    const quint64 serial = op.value(kWriteSerial).toULongLong();
    bool stale = false; // some item of this write is not what the store holds
    {
        std::lock_guard lock(_mutex);
        for (const Written &item : writtenItems(op)) {
            const auto it = _latestWrite.find(item.key());
            if (it == _latestWrite.end() || it->second != serial)
                continue; // a later write settles it
            _latestWrite.erase(it);
            if (result != StoreClientResultDone) {
                stale = true;
                continue;
            }
            switch (item.slot) {
            case Slot::Macros:
                place(_macros, item.path, item.value);
                break;
            case Slot::InterDevice:
                place(_interDeviceFunctions, item.path, item.value);
                break;
            case Slot::Profiles:
                place(_profiles, item.path, item.value);
                break;
            case Slot::Layers:
                place(_rgblayers, item.path, item.value);
                break;
            case Slot::Calibration:
                place(_calibrationList, item.path, item.value);
                break;
            case Slot::LocalCalibration:
                place(_calibrationListLocal, item.path, item.value);
                break;
            }
        }
    }
    // Without a store memory is the only copy and keeps the write. Otherwise
    // the store refused, and memory takes the store's data back.
    if (!stale || result == StoreClientResultNoStore)
        return;
    const QString deviceName = text(op, device);
    const QString profile = text(op, profileUuid);
    switch (id) {
    case CacheOperationAddMacro:
    case CacheOperationUpdateMacro:
    case CacheOperationDeleteMacro:
    case CacheOperationDeleteAllMacros:
        refreshMacros();
        break;
    case CacheOperationAddProfile:
    case CacheOperationUpdateProfile:
    case CacheOperationDeleteProfile:
    case CacheOperationDeleteAllProfiles:
        if (!deviceName.isEmpty())
            refreshDevice(deviceName);
        break;
    case CacheOperationAddInterDeviceFunction:
    case CacheOperationUpdateInterDeviceFunction:
    case CacheOperationDeleteInterDeviceFunction:
    case CacheOperationDeleteAllInterDeviceFunctions:
        refreshInterDeviceFunctions();
        break;
    case CacheOperationUpdateCalibrationList:
        if (!deviceName.isEmpty())
            refreshCalibrationList(deviceName);
        break;
    case CacheOperationUpdateLocalCalibrationList:
        if (!deviceName.isEmpty())
            refreshLocalCalibrationList(deviceName);
        break;
    case CacheOperationSaveRGBLayer:
    case CacheOperationDeleteRGBLayer:
    case CacheOperationSaveRGBLayerList:
        if (!deviceName.isEmpty() && !profile.isEmpty())
            refreshRGBLayers(deviceName, profile);
        break;
    default:
        break;
    }
}

void QvCoreDataCache::learnDeviceSettings(const QString &deviceName)
{
    if (deviceName.isEmpty() || getDeviceSetting(deviceName))
        return;
    std::optional<QVariantMap> setting;
    if (_dataController->getDeviceSettingForDevice(deviceName, setting) != StoreClientResultDone || !setting)
        return;
    std::lock_guard lock(_mutex);
    // Settings written meanwhile are newer than the store's.
    if (!entry(_deviceSettings, deviceName))
        setEntry(_deviceSettings, deviceName, setting);
}

} // namespace qv
