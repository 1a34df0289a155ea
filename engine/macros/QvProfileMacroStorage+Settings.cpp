// Profile settings of the legacy product file: which entries belong to the
// whole device, and the keymap and side-panel maps of a profile.
#include "engine/macros/QvProfileMacroKeys.h"
#include "engine/macros/QvProfileMacroStorage.h"

#include <array>

using namespace QvProfileMacroKeys;

namespace {

QString key(const char *name)
{
    return QLatin1String(name);
}

// Copied into the device settings and kept in the profile.
constexpr auto kSharedSetting = "BrightnessNormal";

// Moved from the profile into the device settings.
constexpr std::array kDeviceLevelSettings{
    "BrightnessBattery", "FollowWiredBrightness", "PowerSaver",      "DockedChargingEffect", "MouseOrientationCurr",
    "PollingRate",       "ProfileOSDOn",          "BatteryCriticalLevel", "GameMode",         "FetchingInProgress",
    "LiftDetection",     "AutoCalibration",       "LiftOffCalibrationRange",
};

constexpr auto kCalibrationMargin = "CalibrationMargin";
constexpr auto kCalibrationHeight = "CalibrationHeight";
constexpr auto kAccelerationOn = "AccelerationOn";
constexpr auto kAcceleration = "Acceleration";

// Entry `index` of the profile's list under `listKey`, when there is one.
std::optional<QVariantMap> listEntry(const QVariantMap &profile, const char *listKey, const QVariant &index)
{
    bool ok = false;
    const qint64 i = index.toLongLong(&ok);
    const QVariantList list = profile.value(key(listKey)).toList();
    if (!ok || i < 0 || i >= list.size())
        return std::nullopt;
    return list.at(i).toMap();
}

void putEntry(QVariantMap &profile, const char *listKey, const QVariant &index, const QVariantMap &entry)
{
    QVariantList list = profile.value(key(listKey)).toList();
    list[index.toLongLong()] = entry;
    profile.insert(key(listKey), list);
}

// The settings' value goes into the entry; otherwise the profile takes the
// entry's.
void exchange(QVariantMap &entry, QVariantMap &profile, const QVariantMap &settings, const char *name)
{
    if (settings.contains(key(name)))
        entry.insert(key(name), settings.value(key(name)));
    else if (entry.contains(key(name)))
        profile.insert(key(name), entry.value(key(name)));
}

} // namespace

QVariantMap QvProfileMacroStorage::getProfileSettings(const QVariantMap &settings, const QString &name)
{
    QVariantMap device = getProductDescription(name).value_or(QVariantMap());
    QVariantMap profile = settings;
    if (profile.contains(key(kSharedSetting)))
        device.insert(key(kSharedSetting), profile.value(key(kSharedSetting)));
    for (const char *setting : kDeviceLevelSettings) {
        if (profile.contains(key(setting)))
            device.insert(key(setting), profile.take(key(setting)));
    }
    if (profile.contains(key(kCalibrationMargin))) {
        device.insert(key(kCalibrationMargin), profile.take(key(kCalibrationMargin)));
        if (profile.contains(key(kCalibrationHeight)))
            device.insert(key(kCalibrationHeight), profile.take(key(kCalibrationHeight)));
    }
    if (profile.contains(key(kAccelerationOn)) && !profile.value(key(kAccelerationOn)).toBool())
        profile.remove(key(kAcceleration));
    if (!device.isEmpty())
        (void)writeProductDictionary(name, {{key(kDeviceSettings), device}});
    return profile;
}

void QvProfileMacroStorage::updateKeymap(QVariantMap &profile, const QVariantMap &settings)
{
    const QVariant keymapID = settings.value(key(kKeymapID));
    if (auto entry = listEntry(profile, kKeymap, keymapID); settings.contains(key(kKeymapID)) && entry) {
        exchange(*entry, profile, settings, kButtons);
        exchange(*entry, profile, settings, kKeys);
        putEntry(profile, kKeymap, keymapID, *entry);
    }
    const QVariant sidePanelId = settings.value(key(kSidePanelId));
    if (auto entry = listEntry(profile, kSidePanel, sidePanelId); settings.contains(key(kSidePanelId)) && entry) {
        exchange(*entry, profile, settings, kKeys);
        putEntry(profile, kSidePanel, sidePanelId, *entry);
    }
}

bool QvProfileMacroStorage::updateProfileWithProfileID(qint64 index, const QVariantMap &settings, const QString &name)
{
    auto profiles = getAllProfiles(name);
    if (index < 0 || !profiles || index >= profiles->size())
        return false;
    const QVariantMap profileSettings = getProfileSettings(settings, name);
    QVariantMap profile = profiles->at(index).toMap();
    updateKeymap(profile, profileSettings);
    for (auto it = profileSettings.begin(); it != profileSettings.end(); ++it)
        profile.insert(it.key(), it.value());
    if (profile.isEmpty())
        return false;
    (*profiles)[index] = profile;
    return writeProductDictionary(name, {{key(kProfiles), *profiles}});
}
