// The cache's maps: fillers (on the worker) and copy-out reads.
#include "engine/storage/QvCoreDataCache.h"

#include "engine/storage/QvCacheMaps.h"

namespace qv {
namespace {

using namespace cachekey;
using namespace cachemaps;

std::optional<QVariantMap> keyed(const std::optional<QVariantList> &items, const QString &key)
{
    if (!items || items->isEmpty())
        return std::nullopt;
    QVariantMap map;
    for (const QVariant &item : *items) {
        const QVariantMap entry = item.toMap();
        const QString id = entry.value(key).toString();
        if (!id.isEmpty())
            map.insert(id, entry);
    }
    return map;
}

// Entries that say "DEFAULT" take the default profile's entry of that key.
QVariantMap withDefaults(QVariantMap assignments, const QVariantMap &defaults)
{
    for (auto it = assignments.begin(); it != assignments.end(); ++it) {
        if (it.value().toMap().value(kCommand).toInt() == kDefaultCommand && defaults.contains(it.key()))
            it.value() = defaults.value(it.key());
    }
    return assignments;
}

} // namespace

void QvCoreDataCache::populateMacros(const std::optional<QVariantList> &macros)
{
    auto map = keyed(macros, kMacroID);
    std::lock_guard lock(_mutex);
    _macros = std::move(map);
}

void QvCoreDataCache::populateInterDeviceFunctions(const std::optional<QVariantList> &functions)
{
    auto map = keyed(functions, kInterdeviceID);
    std::lock_guard lock(_mutex);
    _interDeviceFunctions = std::move(map);
}

void QvCoreDataCache::populateProfilesForDevice(const QString &deviceName, const std::optional<QVariantList> &profiles)
{
    if (!profiles || profiles->isEmpty()) {
        std::lock_guard lock(_mutex);
        if (_profiles)
            _profiles->remove(deviceName);
        rebuildReferences(deviceName, {});
        return;
    }
    std::optional<QVariantMap> defaultProfile;
    {
        std::lock_guard lock(_mutex);
        if (_defaults.contains(deviceName))
            defaultProfile = _defaults.value(deviceName).toMap();
    }
    QVariantMap map;
    for (const QVariant &item : *profiles) {
        QVariantMap profile = item.toMap();
        if (defaultProfile) {
            if (profile.contains(kButtons))
                profile.insert(kButtons, withDefaults(profile.value(kButtons).toMap(),
                                                      defaultProfile->value(kButtons).toMap()));
            if (profile.contains(kKeys))
                profile.insert(kKeys, withDefaults(profile.value(kKeys).toMap(), defaultProfile->value(kKeys).toMap()));
        }
        const QString id = profile.value(kProfileID).toString();
        if (!id.isEmpty())
            map.insert(id, profile);
    }
    std::lock_guard lock(_mutex);
    if (!_profiles)
        _profiles = QVariantMap();
    _profiles->insert(deviceName, map);
    rebuildReferences(deviceName, map);
}

void QvCoreDataCache::populateRGBLayers(const std::optional<QVariantList> &layers, const QString &deviceName,
                                        const QString &profileUUID)
{
    if (deviceName.isEmpty() || profileUUID.isEmpty())
        return;
    QVariantMap profileLayers;
    if (layers) {
        for (const QVariant &item : *layers) {
            const QVariantMap layer = item.toMap();
            const QString uuid = layer.value(kLayerUuid).toString();
            if (!uuid.isEmpty())
                profileLayers.insert(uuid, layer);
        }
    }
    std::lock_guard lock(_mutex);
    if (!_rgblayers)
        _rgblayers = QVariantMap();
    QVariantMap deviceLayers = _rgblayers->value(deviceName).toMap();
    deviceLayers.insert(profileUUID, profileLayers);
    _rgblayers->insert(deviceName, deviceLayers);
}

void QvCoreDataCache::populateDeviceSettingForDevice(const QString &deviceName,
                                                     const std::optional<QVariantMap> &setting)
{
    std::lock_guard lock(_mutex);
    setEntry(_deviceSettings, deviceName, setting);
}

void QvCoreDataCache::populateCalibrationListForDevice(const QString &deviceName,
                                                       const std::optional<QVariantMap> &list)
{
    std::lock_guard lock(_mutex);
    setEntry(_calibrationList, deviceName, list);
}

void QvCoreDataCache::populateLocalCalibrationListForDevice(const QString &deviceName,
                                                            const std::optional<QVariantMap> &list)
{
    std::lock_guard lock(_mutex);
    setEntry(_calibrationListLocal, deviceName, list);
}

// Reads. The values are Qt's implicitly shared containers: a copy handed out
// is the reader's own, and changing it never reaches the cache.

std::optional<QVariantMap> QvCoreDataCache::getMacrosInDictionary() const
{
    std::lock_guard lock(_mutex);
    return _macros;
}

std::optional<QVariantMap> QvCoreDataCache::getMacroWithMacroUUID(const QString &uuid) const
{
    std::lock_guard lock(_mutex);
    return entry(_macros, uuid);
}

std::optional<QVariantMap> QvCoreDataCache::getInterDeviceFunctionsInDictionary() const
{
    std::lock_guard lock(_mutex);
    return _interDeviceFunctions;
}

std::optional<QVariantMap> QvCoreDataCache::getProfilesInDictionaryFromDevice(const QString &deviceName) const
{
    std::lock_guard lock(_mutex);
    return entry(_profiles, deviceName);
}

std::optional<QVariantMap> QvCoreDataCache::getProfileWithUUID(const QString &uuid, const QString &deviceName) const
{
    std::lock_guard lock(_mutex);
    return entry(entry(_profiles, deviceName), uuid);
}

std::optional<QVariantMap> QvCoreDataCache::getRGBLayers(const QString &deviceName, const QString &profileUUID) const
{
    std::lock_guard lock(_mutex);
    return entry(entry(_rgblayers, deviceName), profileUUID);
}

std::optional<QVariantMap> QvCoreDataCache::getDeviceSetting(const QString &deviceName) const
{
    std::lock_guard lock(_mutex);
    return entry(_deviceSettings, deviceName);
}

std::optional<QVariantMap> QvCoreDataCache::getCalibrationList(const QString &deviceName) const
{
    std::lock_guard lock(_mutex);
    return entry(_calibrationList, deviceName);
}

std::optional<QVariantMap> QvCoreDataCache::getLocalCalibrationList(const QString &deviceName) const
{
    std::lock_guard lock(_mutex);
    return entry(_calibrationListLocal, deviceName);
}

} // namespace qv
