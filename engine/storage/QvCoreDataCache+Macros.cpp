// The cache's macro, inter-device function and profile operations: reads
// hand out copies; writes change memory and queue their store write in one
// step under the guard, so the queue's order is the order memory changed.
#include "engine/storage/QvCoreDataCache.h"

#include "engine/storage/QvCacheMaps.h"

#include <functional>

namespace qv {
namespace {

using namespace cachekey;
using namespace cachemaps;

// What tells the user-wide collections (macros, inter-device functions) apart.
struct UserCollection
{
    const QString &idKey;
    const QString &uuidOperand;
    int add;
    int update;
    int remove;
    int removeAll;
};

const UserCollection kMacros{kMacroID, macroUuid, CacheOperationAddMacro, CacheOperationUpdateMacro,
                             CacheOperationDeleteMacro, CacheOperationDeleteAllMacros};
const UserCollection kInterDevice{kInterdeviceID, interDeviceUuid, CacheOperationAddInterDeviceFunction,
                                  CacheOperationUpdateInterDeviceFunction, CacheOperationDeleteInterDeviceFunction,
                                  CacheOperationDeleteAllInterDeviceFunctions};

using Queue = std::function<void(QVariantMap)>;

bool contains(const std::optional<QVariantMap> &map, const QString &key)
{
    return map && !key.isEmpty() && map->contains(key);
}

} // namespace

std::optional<QVariantList> QvCoreDataCache::getMacros() const
{
    std::lock_guard lock(_mutex);
    return values(_macros);
}

std::optional<QVariantList> QvCoreDataCache::getInterDeviceFunctions() const
{
    std::lock_guard lock(_mutex);
    return values(_interDeviceFunctions);
}

std::optional<QVariantMap> QvCoreDataCache::getInterDeviceFunctionWithUUID(const QString &uuid) const
{
    std::lock_guard lock(_mutex);
    return entry(_interDeviceFunctions, uuid);
}

std::optional<QVariantList> QvCoreDataCache::getProfilesFromDevice(const QString &deviceName) const
{
    std::lock_guard lock(_mutex);
    return values(entry(_profiles, deviceName));
}

namespace {

int addItem(const Queue &queue, std::optional<QVariantMap> &map, const UserCollection &kind,
            const QVariantMap &item)
{
    const QString uuid = item.value(kind.idKey).toString();
    if (uuid.isEmpty() || contains(map, uuid))
        return CacheResultRefused;
    if (!map)
        map = QVariantMap();
    map->insert(uuid, item);
    queue({{operationId, kind.add}, {details, item}});
    return CacheResultDone;
}

int updateItem(const Queue &queue, std::optional<QVariantMap> &map, const UserCollection &kind,
               const QVariantMap &item, const QString &uuid)
{
    if (item.isEmpty() || !contains(map, uuid))
        return CacheResultRefused;
    map->insert(uuid, item);
    queue({{operationId, kind.update}, {details, item}, {kind.uuidOperand, uuid}});
    return CacheResultDone;
}

int removeItem(const Queue &queue, std::optional<QVariantMap> &map, const UserCollection &kind,
               const QString &uuid)
{
    if (!contains(map, uuid))
        return CacheResultRefused;
    map->remove(uuid);
    queue({{operationId, kind.remove}, {kind.uuidOperand, uuid}});
    return CacheResultDone;
}

int removeAllItems(const Queue &queue, std::optional<QVariantMap> &map, const UserCollection &kind)
{
    if (!map)
        return CacheResultDone;
    queue({{operationId, kind.removeAll}, {uuids, QVariant(map->keys())}});
    map.reset();
    return CacheResultDone;
}

} // namespace

std::function<void(QVariantMap)> QvCoreDataCache::queueFor(QvCoreDataCacheProtocol *delegate)
{
    return [this, delegate](QVariantMap operation) { queueWrite(std::move(operation), delegate); };
}

int QvCoreDataCache::addMacro(const QVariantMap &macro, QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return addItem(queueFor(delegate), _macros, kMacros, macro);
}

int QvCoreDataCache::updateMacro(const QVariantMap &macro, const QString &uuid, QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return updateItem(queueFor(delegate), _macros, kMacros, macro, uuid);
}

int QvCoreDataCache::removeMacroWithUUID(const QString &uuid, QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return removeItem(queueFor(delegate), _macros, kMacros, uuid);
}

int QvCoreDataCache::removeAllMacros(QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return removeAllItems(queueFor(delegate), _macros, kMacros);
}

int QvCoreDataCache::addInterDeviceFunction(const QVariantMap &function, QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return addItem(queueFor(delegate), _interDeviceFunctions, kInterDevice, function);
}

int QvCoreDataCache::updateInterDeviceFunction(const QVariantMap &function, const QString &uuid,
                                               QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return updateItem(queueFor(delegate), _interDeviceFunctions, kInterDevice, function, uuid);
}

int QvCoreDataCache::removeInterDeviceFunctionWithUUID(const QString &uuid, QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return removeItem(queueFor(delegate), _interDeviceFunctions, kInterDevice, uuid);
}

int QvCoreDataCache::removeAllInterDeviceFunctions(QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return removeAllItems(queueFor(delegate), _interDeviceFunctions, kInterDevice);
}

int QvCoreDataCache::addProfile(const QVariantMap &profile, const QString &deviceName,
                                QvCoreDataCacheProtocol *delegate)
{
    const QString uuid = profile.value(kProfileID).toString();
    std::lock_guard lock(_mutex);
    if (uuid.isEmpty() || deviceName.isEmpty())
        return CacheResultRefused;
    QVariantMap deviceProfiles = entry(_profiles, deviceName).value_or(QVariantMap());
    if (deviceProfiles.contains(uuid))
        return CacheResultRefused;
    deviceProfiles.insert(uuid, profile);
    setEntry(_profiles, deviceName, deviceProfiles);
    queueWrite({{operationId, CacheOperationAddProfile}, {details, profile}, {device, deviceName}}, delegate);
    return CacheResultDone;
}

int QvCoreDataCache::updateProfileWithUUID(const QString &uuid, const QVariantMap &profile,
                                           const QString &deviceName, QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    auto deviceProfiles = entry(_profiles, deviceName);
    if (profile.isEmpty() || !contains(deviceProfiles, uuid))
        return CacheResultRefused;
    deviceProfiles->insert(uuid, profile);
    setEntry(_profiles, deviceName, deviceProfiles);
    queueWrite({{operationId, CacheOperationUpdateProfile},
                  {details, profile},
                  {profileUuid, uuid},
                  {device, deviceName}},
                 delegate);
    return CacheResultDone;
}

int QvCoreDataCache::removeProfileWithUUID(const QString &uuid, const QString &deviceName,
                                           QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    auto deviceProfiles = entry(_profiles, deviceName);
    if (uuid.isEmpty() || !deviceProfiles)
        return CacheResultRefused;
    deviceProfiles->remove(uuid);
    setEntry(_profiles, deviceName, deviceProfiles);
    queueWrite({{operationId, CacheOperationDeleteProfile}, {profileUuid, uuid}, {device, deviceName}}, delegate);
    return CacheResultDone;
}

int QvCoreDataCache::removeAllProfilesFromDevice(const QString &deviceName, QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    const auto deviceProfiles = entry(_profiles, deviceName);
    if (!deviceProfiles)
        return CacheResultDone;
    queueWrite({{operationId, CacheOperationDeleteAllProfiles},
                  {uuids, QVariant(deviceProfiles->keys())},
                  {device, deviceName}},
                 delegate);
    // Only the profiles go: the device's settings (its active profile) stay.
    _profiles->remove(deviceName);
    return CacheResultDone;
}

} // namespace qv
