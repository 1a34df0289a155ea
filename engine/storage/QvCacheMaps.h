#pragma once
// Small helpers over the cache's optional maps (name -> dictionary) and the
// item keys, shared by the cache's parts. The caller holds the cache's guard.

#include "engine/storage/QvStorageKeys.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace qv::cachemaps {

// Keys inside macros, inter-device functions, profiles and lighting layers.
inline const QString kMacroID = QStringLiteral("macroID");
inline const QString kInterdeviceID = QStringLiteral("Interdevice ID");
inline const QString kLayerUuid = QStringLiteral("uuid");
inline const QString &kProfileID = storagekey::profileID;
inline const QString &kButtons = storagekey::buttons;
inline const QString &kKeys = storagekey::keys;
inline const QString &kCommand = storagekey::command;
inline constexpr int kDefaultCommand = 45; // the assignment "DEFAULT"

// The text under `key`.
inline QString text(const QVariantMap &map, const QString &key)
{
    return map.value(key).toString();
}

// The dictionary under `key`, none when the map or the key is missing.
inline std::optional<QVariantMap> entry(const std::optional<QVariantMap> &map, const QString &key)
{
    if (!map || !map->contains(key))
        return std::nullopt;
    return map->value(key).toMap();
}

// Sets `key` (creating the map), or removes it for none.
inline void setEntry(std::optional<QVariantMap> &map, const QString &key, const std::optional<QVariantMap> &value)
{
    if (value) {
        if (!map)
            map = QVariantMap();
        map->insert(key, *value);
    } else if (map) {
        map->remove(key);
    }
}

// The values of a dictionary, none for none.
inline std::optional<QVariantList> values(const std::optional<QVariantMap> &map)
{
    if (!map)
        return std::nullopt;
    return map->values();
}

} // namespace qv::cachemaps
