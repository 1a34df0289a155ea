#pragma once
// Turns the details of a store profile record back into the engine profile
// dictionary: the reverse of QvProfileToStoreConverter, with the top-level
// assignments taken from the active key map and side panel, the
// single-colour keys rebuilt from the static lighting records, and the
// mirrored layout of ambidextrous mice turned back. Pure apart from the
// tier-list lookup; runs on its caller's thread.

#include "engine/storage/QvProfileLightingConverter.h"

#include <QString>
#include <QVariantMap>

namespace qv {

class QvProfileFromStoreConverter
{
public:
    // The engine profile of the record. Also raises `profileSequence` to the
    // record's "Sequence" when that is higher, and records in
    // `deviceSettings` "ActiveProfile" (the record's "UUID", when it is the
    // active profile), "ProfileOSDOn" and "PollingRate", each when the
    // record has it.
    [[nodiscard]] static QVariantMap parsedProfileFromCoreData(const QVariantMap &details, const QString &deviceName,
                                                               const QvTierListLookup &tierLists,
                                                               quint64 &profileSequence, QVariantMap &deviceSettings);
};

} // namespace qv
