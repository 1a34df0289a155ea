#include "engine/storage/QvCoreDataController.h"

#include "engine/storage/QvProfileFromStoreConverter.h"
#include "engine/storage/QvProfileToStoreConverter.h"
#include "engine/storage/QvStoreClientResultCode.h"

namespace qv {

std::optional<QVariantMap> QvCoreDataController::parsedProfileToCoreData(const std::optional<QVariantMap> &profile,
                                                                         const QString &deviceName,
                                                                         std::optional<QVariantMap> &tierListFileUUIDs)
{
    if (!profile)
        return std::nullopt;
    quint64 &sequence = _profileSequence[deviceName];
    ++sequence;
    return QvProfileToStoreConverter::parsedProfileToCoreData(*profile, deviceName, sequence,
                                                              tierListLookup(), tierListFileUUIDs);
}

std::optional<QVariantMap> QvCoreDataController::parsedProfileFromCoreData(const std::optional<QVariantMap> &details,
                                                                           const QString &deviceName)
{
    if (!details)
        return std::nullopt;
    if (!_deviceSettings)
        _deviceSettings = QVariantMap();
    return QvProfileFromStoreConverter::parsedProfileFromCoreData(*details, deviceName, tierListLookup(),
                                                                  _profileSequence[deviceName], *_deviceSettings);
}

std::optional<QVariantMap> QvCoreDataController::parsedMacroToCoreData(const std::optional<QVariantMap> &macro)
{
    return _macroConverter.parsedMacroToCoreData(macro);
}

std::optional<QVariantMap> QvCoreDataController::parsedMacroFromCoreData(const std::optional<QVariantMap> &details)
{
    return _macroConverter.parsedMacroFromCoreData(details);
}

quint64 QvCoreDataController::profileSequence(const QString &deviceName) const
{
    const auto it = _profileSequence.find(deviceName);
    return it == _profileSequence.end() ? 0 : it->second;
}

QvTierListLookup QvCoreDataController::tierListLookup()
{
    return [this](const QString &deviceName, const QString &profileUUID) -> std::optional<QVariantList> {
        QVariantList tierLists;
        if (getTierLists(tierLists, deviceName, profileUUID) != StoreClientResultDone)
            return std::nullopt;
        return tierLists;
    };
}

} // namespace qv
