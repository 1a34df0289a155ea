#pragma once
// The engine's client of the configuration store. It owns the conversions
// between the engine's profiles and macros and the store's record details,
// the running order numbers ("Sequence") they stamp, and the device settings
// that reading a device's profiles collects. Not thread-safe: the storage
// cache's single worker uses it.

#include "engine/storage/QvMacroConverter.h"
#include "engine/storage/QvProfileLightingConverter.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace qv {

class QvCoreDataController
{
public:
    QvCoreDataController() = default;
    virtual ~QvCoreDataController() = default;
    QvCoreDataController(const QvCoreDataController &) = delete;
    QvCoreDataController &operator=(const QvCoreDataController &) = delete;

    // The store details of an engine profile, numbered with the next profile
    // "Sequence"; none for none. `tierListFileUUIDs` receives the tier lists
    // to save for its layered effects, {ProfileID: {LED key: uuid}}, and is
    // left alone when there are none.
    [[nodiscard]] std::optional<QVariantMap> parsedProfileToCoreData(const std::optional<QVariantMap> &profile,
                                                                     const QString &deviceName,
                                                                     std::optional<QVariantMap> &tierListFileUUIDs);
    // The engine profile of stored details; none for none. Raises the
    // profile counter and fills the device settings.
    [[nodiscard]] std::optional<QVariantMap> parsedProfileFromCoreData(const std::optional<QVariantMap> &details,
                                                                       const QString &deviceName);

    [[nodiscard]] std::optional<QVariantMap> parsedMacroToCoreData(const std::optional<QVariantMap> &macro);
    [[nodiscard]] std::optional<QVariantMap> parsedMacroFromCoreData(const std::optional<QVariantMap> &details);

    // The stored tier lists of a device's profile, each {"uuid", "tiers"}.
    // A StoreClientResultCode; without a store, StoreClientResultNoStore.
    [[nodiscard]] virtual int getTierLists(QVariantList &tierLists, const QString &deviceName,
                                           const QString &profileUUID);

    [[nodiscard]] quint64 profileSequence() const { return _profileSequence; }
    // Reset before a device's profiles are read and when the user changes.
    void setProfileSequence(quint64 value) { _profileSequence = value; }
    [[nodiscard]] quint64 macroSequence() const { return _macroConverter.macroSequence(); }
    void setMacroSequence(quint64 value) { _macroConverter.setMacroSequence(value); }

    // "ActiveProfile", "ProfileOSDOn" and "PollingRate" of the profiles
    // read; none until a profile has been read.
    [[nodiscard]] const std::optional<QVariantMap> &deviceSettings() const { return _deviceSettings; }
    // The device-setting refresh starts over with an empty dictionary.
    void setDeviceSettings(std::optional<QVariantMap> settings) { _deviceSettings = std::move(settings); }

private:
    [[nodiscard]] QvTierListLookup tierListLookup();

    QvMacroConverter _macroConverter;
    quint64 _profileSequence = 0;
    std::optional<QVariantMap> _deviceSettings;
};

} // namespace qv
