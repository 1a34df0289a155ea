// Which buttons and keys refer to another profile (command 17) or play a
// macro (command 10), and the cascades that reset them when that profile or
// macro is deleted. Everything here runs on the worker; the maps are read and
// changed under the cache's guard, which is never held across profile
// writes or receiver calls.
#include "engine/storage/QvCoreDataCache.h"

#include "engine/storage/QvCacheMaps.h"
#include "engine/storage/QvStoreClientResultCode.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"

namespace qv {
namespace {

using namespace cachekey;
using namespace cachemaps;

const QString kQvKeys = QStringLiteral("QvKeys");
const QString kKeymap = QStringLiteral("Keymap");
const QString kKeymapID = QStringLiteral("KeymapID");
const QString kSidePanel = QStringLiteral("SidePanel");
const QString kSidePanelId = QStringLiteral("SidePanelId");
const QString kParam1 = QStringLiteral("param1");
const QString kParam2 = QStringLiteral("param2");

constexpr int kSwitchProfileCommand = 17;
constexpr int kPlayMacroCommand = 10;

// What a key falls back to when the default profile has no record for it.
const QVariantMap kDefaultRecord{{kCommand, kDefaultCommand}, {kParam1, 0}, {kParam2, 0}};

const QString *const kPlainLists[] = {&kButtons, &kKeys, &kQvKeys};
const QString *const kKeymapLists[] = {&kButtons, &kKeys};

struct Referenced
{
    int command;
    QString uuid;
};

// The item a record refers to; none for every other command.
std::optional<Referenced> referenced(const QVariant &value)
{
    const QVariantMap record = value.toMap();
    if (!record.contains(kCommand) || !record.contains(kParam1))
        return std::nullopt;
    bool number = false;
    const int command = record.value(kCommand).toInt(&number);
    if (!number || (command != kSwitchProfileCommand && command != kPlayMacroCommand))
        return std::nullopt;
    const QString uuid = record.value(kParam1).toString();
    if (uuid.isEmpty())
        return std::nullopt;
    return Referenced{command, uuid};
}

bool refersTo(const QVariant &value, int command, const QString &uuid)
{
    const auto item = referenced(value);
    return item && item->command == command && item->uuid == uuid;
}

// Lists `name` under map[device][uuid][profile]([position])[list], once.
void record(std::optional<QVariantMap> &map, const QString &deviceName, const QString &uuid,
            const QString &profile, const QString *position, const QString &list, const QString &name)
{
    if (!map)
        map = QVariantMap();
    QVariantMap device = map->value(deviceName).toMap();
    QVariantMap item = device.value(uuid).toMap();
    QVariantMap references = item.value(profile).toMap();
    QVariantMap lists = position ? references.value(*position).toMap() : references;
    QStringList names = lists.value(list).toStringList();
    if (!names.contains(name))
        names.append(name);
    lists.insert(list, names);
    if (position)
        references.insert(*position, lists);
    else
        references = lists;
    item.insert(profile, references);
    device.insert(uuid, item);
    map->insert(deviceName, device);
}

// Drops what `profile` referred to in a device's entry; empty levels go.
void forget(std::optional<QVariantMap> &map, const QString &deviceName, const QString &profile)
{
    if (!map || !map->contains(deviceName))
        return;
    QVariantMap device = map->value(deviceName).toMap();
    for (auto it = device.begin(); it != device.end();) {
        QVariantMap item = it.value().toMap();
        item.remove(profile);
        if (item.isEmpty()) {
            it = device.erase(it);
        } else {
            it.value() = item;
            ++it;
        }
    }
    if (device.isEmpty())
        map->remove(deviceName);
    else
        map->insert(deviceName, device);
}

// The named list of a dictionary; none when it lacks it.
std::optional<QVariantMap> listOf(const std::optional<QVariantMap> &owner, const QString &list)
{
    if (!owner || !owner->contains(list))
        return std::nullopt;
    return owner->value(list).toMap();
}

// Gives each listed name whose record still refers to the item the default
// profile's record, or the "DEFAULT" assignment where it has none.
void resetNames(const QStringList &names, QVariantMap &working, const std::optional<QVariantMap> &defaults,
                int command, const QString &uuid)
{
    for (const QString &name : names) {
        if (!working.contains(name) || !refersTo(working.value(name), command, uuid))
            continue;
        working.insert(name, defaults && defaults->contains(name) ? defaults->value(name) : QVariant(kDefaultRecord));
    }
}

QVariantMap resetPlain(QVariantMap profile, const QVariantMap &references,
                       const std::optional<QVariantMap> &defaultProfile, int command, const QString &uuid)
{
    for (const QString *list : {&kKeys, &kQvKeys, &kButtons}) {
        QVariantMap working = profile.value(*list).toMap();
        resetNames(references.value(*list).toStringList(), working, listOf(defaultProfile, *list), command, uuid);
        profile.insert(*list, working);
    }
    return profile;
}

// The element at a position held by `key` of a dictionary's array.
std::optional<QVariantMap> at(const QVariantMap &owner, const QString &array, const QVariant &position)
{
    bool number = false;
    const int index = position.toInt(&number);
    const QVariantList items = owner.value(array).toList();
    if (!number || index < 0 || index >= items.size())
        return std::nullopt;
    return items.at(index).toMap();
}

QVariantMap resetKeymaps(QVariantMap profile, const QVariantMap &references,
                         const std::optional<QVariantMap> &defaultProfile, int command, const QString &uuid)
{
    for (auto it = references.begin(); it != references.end(); ++it) {
        auto keymap = at(profile, kKeymap, it.key());
        if (!keymap)
            continue;
        const auto defaultKeymap = defaultProfile ? at(*defaultProfile, kKeymap, it.key()) : std::nullopt;
        const QVariantMap lists = it.value().toMap();
        for (const QString *list : {&kKeys, &kButtons}) {
            QVariantMap working = keymap->value(*list).toMap();
            resetNames(lists.value(*list).toStringList(), working, listOf(defaultKeymap, *list), command, uuid);
            keymap->insert(*list, working);
        }
        QVariantList keymaps = profile.value(kKeymap).toList();
        keymaps[it.key().toInt()] = *keymap;
        profile.insert(kKeymap, keymaps);
    }
    // The top-level lists repeat the active keymap, then the active side panel.
    if (profile.contains(kKeymapID)) {
        if (const auto active = at(profile, kKeymap, profile.value(kKeymapID))) {
            for (const QString *list : kKeymapLists) {
                if (active->contains(*list))
                    profile.insert(*list, active->value(*list));
            }
        }
    }
    if (profile.contains(kSidePanelId)) {
        if (const auto panel = at(profile, kSidePanel, profile.value(kSidePanelId)); panel && panel->contains(kKeys))
            profile.insert(kKeys, panel->value(kKeys));
    }
    return profile;
}

} // namespace

void QvCoreDataCache::recordReferences(const QVariantMap &profile, const QString &deviceName)
{
    const QString id = profile.value(kProfileID).toString();
    if (id.isEmpty() || deviceName.isEmpty())
        return;
    if (!_profilesMapping)
        _profilesMapping = QVariantMap();
    if (!_macrosMapping)
        _macrosMapping = QVariantMap();
    // What the profile referred to before goes: re-assigned keys leave.
    forgetReferencesOf(id, deviceName);
    const auto walk = [&](const QVariantMap &assignments, const QString *position, const QString &list) {
        for (auto it = assignments.begin(); it != assignments.end(); ++it) {
            const auto item = referenced(it.value());
            if (!item)
                continue;
            auto &map = item->command == kSwitchProfileCommand ? _profilesMapping : _macrosMapping;
            record(map, deviceName, item->uuid, id, position, list, it.key());
        }
    };
    if (profile.contains(kKeymap)) {
        const QVariantList keymaps = profile.value(kKeymap).toList();
        for (qsizetype k = 0; k < keymaps.size(); ++k) {
            const QString position = QString::number(k);
            const QVariantMap keymap = keymaps.at(k).toMap();
            for (const QString *list : kKeymapLists)
                walk(keymap.value(*list).toMap(), &position, *list);
        }
        return;
    }
    for (const QString *list : kPlainLists)
        walk(profile.value(*list).toMap(), nullptr, *list);
}

void QvCoreDataCache::rebuildReferences(const QString &deviceName, const QVariantMap &profiles)
{
    if (_profilesMapping)
        _profilesMapping->remove(deviceName);
    if (_macrosMapping)
        _macrosMapping->remove(deviceName);
    for (const QVariant &profile : profiles)
        recordReferences(profile.toMap(), deviceName);
}

void QvCoreDataCache::forgetReferencesOf(const QString &profileUUID, const QString &deviceName)
{
    forget(_profilesMapping, deviceName, profileUUID);
    forget(_macrosMapping, deviceName, profileUUID);
}

void QvCoreDataCache::getProfileMacroMaps(const QVariantMap &profile, const QString &deviceName)
{
    std::lock_guard lock(_mutex);
    recordReferences(profile, deviceName);
}

void QvCoreDataCache::getProfileMacroKeymapMaps(const QVariantMap &profile, const QString &deviceName)
{
    if (!profile.contains(kKeymap))
        return;
    std::lock_guard lock(_mutex);
    recordReferences(profile, deviceName);
}

std::optional<QVariantMap> QvCoreDataCache::profilesMapping() const
{
    std::lock_guard lock(_mutex);
    return _profilesMapping;
}

std::optional<QVariantMap> QvCoreDataCache::macrosMapping() const
{
    std::lock_guard lock(_mutex);
    return _macrosMapping;
}

void QvCoreDataCache::cascade(Reference kind, const QString &uuid, const QString &deviceName, bool keymapWalk)
{
    std::optional<QVariantMap> QvCoreDataCache::*const map =
        kind == Reference::Profile ? &QvCoreDataCache::_profilesMapping : &QvCoreDataCache::_macrosMapping;
    const int command = kind == Reference::Profile ? kSwitchProfileCommand : kPlayMacroCommand;
    std::optional<QVariantMap> referencing;
    std::optional<QVariantMap> defaultProfile;
    {
        std::lock_guard lock(_mutex);
        if (!(this->*map))
            return;
        referencing = entry(entry(this->*map, deviceName), uuid);
        if (_defaults.contains(deviceName))
            defaultProfile = _defaults.value(deviceName).toMap();
    }
    if (referencing) {
        for (auto it = referencing->begin(); it != referencing->end(); ++it) {
            // A profile no longer cached (the deleted one itself) is skipped.
            const auto profile = getProfileWithUUID(it.key(), deviceName);
            if (!profile)
                continue;
            // Without a default profile every key falls back to "DEFAULT",
            // walked by the profile's own form.
            const bool keymaps = keymapWalk || (defaultProfile ? defaultProfile->contains(kKeymap)
                                                               : profile->contains(kKeymap));
            const QVariantMap references = it.value().toMap();
            const QVariantMap reset = keymaps ? resetKeymaps(*profile, references, defaultProfile, command, uuid)
                                              : resetPlain(*profile, references, defaultProfile, command, uuid);
            (void)updateProfileWithUUID(it.key(), reset, deviceName);
            for (QvCoreDataCacheProtocol *delegate : delegates(deviceName))
                delegate->profileChageUUID(it.key(), deviceName, CoreDataChangeProfileUpdated);
        }
    }
    std::lock_guard lock(_mutex);
    std::optional<QVariantMap> &references = this->*map;
    if (!references || !references->contains(deviceName))
        return;
    QVariantMap device = references->value(deviceName).toMap();
    device.remove(uuid);
    if (device.isEmpty())
        references->remove(deviceName);
    else
        references->insert(deviceName, device);
}

void QvCoreDataCache::setToDefaultAllProfileUsingProfileUUID(const QString &uuid, const QString &deviceName)
{
    cascade(Reference::Profile, uuid, deviceName, false);
}

void QvCoreDataCache::setToDefaultAllKeymapsInProfileUsingProfileUUID(const QString &uuid,
                                                                      const QString &deviceName)
{
    cascade(Reference::Profile, uuid, deviceName, true);
}

void QvCoreDataCache::setToDefaultAllProfileUsingMacroUUID(const QString &uuid)
{
    QStringList devices;
    {
        std::lock_guard lock(_mutex);
        if (!_macrosMapping)
            return;
        devices = _macrosMapping->keys();
    }
    for (const QString &deviceName : devices)
        cascade(Reference::Macro, uuid, deviceName, false);
}

void QvCoreDataCache::setToDefaultAllKeymapsInProfileUsingMacroUUID(const QString &uuid, const QString &deviceName)
{
    cascade(Reference::Macro, uuid, deviceName, true);
}

void QvCoreDataCache::followReferences(int id, const QVariantMap &operation, int result)
{
    // A refused write has had memory, and so the maps, read back already.
    const bool stored = result == StoreClientResultDone || result == StoreClientResultNoStore;
    const QString deviceName = operation.value(device).toString();
    const auto profileDeleted = [&](const QString &uuid) {
        setToDefaultAllProfileUsingProfileUUID(uuid, deviceName);
        if (stored) {
            std::lock_guard lock(_mutex);
            forgetReferencesOf(uuid, deviceName);
        }
    };
    switch (id) {
    case CacheOperationAddProfile:
    case CacheOperationUpdateProfile:
        if (stored)
            getProfileMacroMaps(operation.value(details).toMap(), deviceName);
        break;
    case CacheOperationDeleteMacro:
        setToDefaultAllProfileUsingMacroUUID(operation.value(macroUuid).toString());
        break;
    case CacheOperationDeleteAllMacros:
        for (const QString &uuid : operation.value(uuids).toStringList())
            setToDefaultAllProfileUsingMacroUUID(uuid);
        break;
    case CacheOperationDeleteProfile:
        profileDeleted(operation.value(profileUuid).toString());
        break;
    case CacheOperationDeleteAllProfiles:
        for (const QString &uuid : operation.value(uuids).toStringList())
            profileDeleted(uuid);
        break;
    default:
        break;
    }
}

} // namespace qv
