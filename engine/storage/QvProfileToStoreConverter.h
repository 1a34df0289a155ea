#pragma once
// Turns one engine profile dictionary (any kind of device) into the details
// of a store profile record: renamed plain keys, the nested sensitivity,
// stage, application, game mode, power and lighting follow records, the
// lighting lists, and the assignment lists of buttons, keys, paged keys, key
// maps and side panels, with the mirrored layout of ambidextrous mice. The
// store's record of the device's kind keeps the keys it knows. Pure apart
// from the tier-list lookup; runs on its caller's thread.

#include "engine/storage/QvProfileLightingConverter.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace qv {

class QvProfileToStoreConverter
{
public:
    // The profile record's details, numbered `sequence`. When a layered
    // effect was converted and the profile has a "ProfileID",
    // `tierListFileUUIDs` becomes {ProfileID: {LED key: tier-list uuid}};
    // otherwise it is left as it was.
    [[nodiscard]] static QVariantMap parsedProfileToCoreData(const QVariantMap &profile, const QString &deviceName,
                                                             quint64 sequence, const QvTierListLookup &tierLists,
                                                             std::optional<QVariantMap> &tierListFileUUIDs);
};

} // namespace qv
