#pragma once
// The rules of a lighting layer dictionary: whether it shows, which effect
// it names, how its layer keys fall into key groups, and the effect settings
// {"layerKeys", "settings"} that one effect object gets for one key group.
// Layers are read, never written back.

#include "engine/lighting/QvPrismelEffectName.h"
#include "engine/lighting/QvPrismelKeyPosition.h"

#include <QMap>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace qv {

class QvPrismelLayer
{
public:
    // "enabled" present with an integer value other than 0.
    static bool isEnabled(const QVariantMap &layer);
    // The effect that "effect" names; nullopt for any other text.
    static std::optional<QvPrismelEffectKind> effectKind(const QVariantMap &layer);
    // "groups"; an empty dictionary stands for one group "0" with empty
    // settings; nullopt when it is missing or not a dictionary.
    static std::optional<QVariantMap> groups(const QVariantMap &layer);
    // The layer keys, whether "layerKeys" holds a dictionary (key number text
    // -> layer key) or an array of them.
    static QVariantList layerKeyList(const QVariantMap &layer);

    // The group number of a layer key: its "groupid" when that is a number.
    // Text, a missing "groupid" or anything else gives none.
    static std::optional<qint64> groupNumber(const QVariantMap &layerKey);
    // The position of a layer key with a readable "row" and "column".
    static std::optional<QvPrismelKeyPosition> position(const QVariantMap &layerKey);
    // Layer keys by group number; keys without a group number are dropped.
    static QMap<qint64, QVariantList> keyGroupings(const QVariantList &layerKeys);
    // The number that a group id text stands for; nullopt when it is not
    // decimal text.
    static std::optional<qint64> groupIdNumber(const QString &groupId);

    static QVariantMap effectSettings(const QVariantList &layerKeys, const QVariantMap &settings);
    // What a layer shows: group id text -> effect settings, one per group of
    // "groups" that has keys. Empty for a layer that is not enabled, names no
    // effect or has no "groups".
    static QMap<QString, QVariantMap> effectSettingsByGroup(const QVariantMap &layer);
};

} // namespace qv
