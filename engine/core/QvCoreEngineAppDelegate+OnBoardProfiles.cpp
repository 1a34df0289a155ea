// On-board profiles and settings read back into the store: the profiles,
// their id list, the active profile, the names and every profile's
// settings, each step started through the device manager, which announces
// its end; and whether a fetch is still running. Main thread.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "engine/core/EngineHandlerSupport.h"
#include "engine/core/QvDeviceRegistry.h"

#include <array>

using namespace EngineRequestKeys;
using namespace EngineManagerCodes;
using namespace EngineHandlerSupport;

namespace {

constexpr char kFetchingInProgress[] = "FetchingInProgress";
constexpr char kActiveProfile[] = "ActiveProfile";
constexpr char kReturnStatus[] = "ReturnStatus";
constexpr char kAcceleration[] = "Acceleration";
constexpr char kAccelerationOn[] = "AccelerationOn";
constexpr std::array kActiveDPIKeys {"DPIX", "DPIY", "Stages", "StageValue"};

constexpr qint32 kCheckFetchingStatusAnswer = 40;
constexpr int kDeviceSettingsQuery = 7;
constexpr quint8 kWiredModeParameter = 0;

// Operations of manageDeviceProfilesAndSettingsWithData.
constexpr int kReadProfileSettings = 10;
constexpr int kReadAllProfiles = 11;
constexpr int kReadProfileIdList = 12;
constexpr int kReadActiveProfile = 13;
constexpr int kReadProfileNames = 14;

struct FetchTarget
{
    QvDeviceManager *manager = nullptr;
    int productId = 0;
};

std::optional<FetchTarget> fetchTargetForRequest(const QvCoreEngineAppDelegate &delegate, const QVariantMap &request)
{
    const std::optional<int> productId =
        QvCoreEngineAppDelegate::productIdFromValue(valueOf(request, kProductID));
    QvDeviceManager *manager = productId ? delegate.getDeviceManagerWithPID(*productId) : nullptr;
    if (!manager)
        return std::nullopt;
    return FetchTarget {manager, *productId};
}

// The product's default settings from the registry; nothing when none.
QVariant defaultSettings(const QvDeviceRegistry *devices, int productId)
{
    return devices ? devices->objectForKey(QvDeviceRegistry::defaultSettingsKey(productId)) : QVariant();
}

// The stored profile that the stored device settings name as active.
std::optional<QVariantMap> storedActiveProfile(QvDeviceManager *manager)
{
    const QVariant activeId = valueOf(manager->manageProfiles(kDeviceSettingsQuery).toMap(), kActiveProfile);
    if (!activeId.isValid())
        return std::nullopt;
    for (const QVariant &item : manager->manageProfiles(kAllProfilesQuery).toList()) {
        const QVariantMap profile = item.toMap();
        const QVariant profileId = valueOf(profile, kProfileID);
        if (profileId.isValid() && profileId.toString() == activeId.toString())
            return profile;
    }
    return std::nullopt;
}

} // namespace

void QvCoreEngineAppDelegate::FetchDeviceProfiles(const QVariantMap &request)
{
    const auto target = fetchTargetForRequest(*this, request);
    if (!target)
        return;
    QvDeviceInterface *device = target->manager->device();
    setDeviceMode(0, isDeviceWiredWithPID(target->productId) ? kWiredModeParameter : kDockDeviceModeParameter, device);

    QVariantMap settings = defaultSettings(hDevices.get(), target->productId).toMap();
    settings.insert(QLatin1String(kFetchingInProgress), true);
    settings.insert(QLatin1String(kActiveProfile), 0);
    QVariantList profiles = valueOf(settings, kProfiles).toList();
    if (!profiles.isEmpty()) {
        QVariantMap first = profiles.first().toMap();
        first.remove(QLatin1String(kAcceleration));
        first.remove(QLatin1String(kAccelerationOn));
        profiles.first() = first;
        settings.insert(QLatin1String(kProfiles), profiles);
    }
    (void)target->manager->manageDeviceProfilesAndSettingsWithData(argumentList({settings, deviceItem(device)}),
                                                                   kReadAllProfiles);
}

#define QV_DEFAULTS_FETCH_HANDLER(name, operation, withProductId)                                          \
    void QvCoreEngineAppDelegate::name(const QVariantMap &request)                                         \
    {                                                                                                      \
        const auto target = fetchTargetForRequest(*this, request);                                         \
        if (!target)                                                                                       \
            return;                                                                                        \
        const QVariant defaults = defaultSettings(hDevices.get(), target->productId);                      \
        if (!defaults.isValid())                                                                           \
            return;                                                                                        \
        const QVariant productIdItem = (withProductId) ? QVariant(target->productId) : QVariant();          \
        (void)target->manager->manageDeviceProfilesAndSettingsWithData(                                    \
            argumentList({defaults, deviceItem(target->manager->device()), productIdItem}), operation);    \
    }

QV_DEFAULTS_FETCH_HANDLER(FetchDeviceProfilesIdList, kReadProfileIdList, false)
QV_DEFAULTS_FETCH_HANDLER(FetchDeviceProfilesActiveProfileId, kReadActiveProfile, false)
QV_DEFAULTS_FETCH_HANDLER(FetchDeviceProfileNames, kReadProfileNames, true)

#undef QV_DEFAULTS_FETCH_HANDLER

void QvCoreEngineAppDelegate::FetchAllDeviceSettings(const QVariantMap &request)
{
    const auto target = fetchTargetForRequest(*this, request);
    if (!target)
        return;
    QvDeviceInterface *device = target->manager->device();
    for (const QVariant &profile : target->manager->manageProfiles(kAllProfilesQuery).toList()) {
        const int profileId = valueOf(profile.toMap(), kProfileID).toInt();
        (void)target->manager->manageDeviceProfilesAndSettingsWithData(
            argumentList({profile, deviceItem(device), profileId}), kReadProfileSettings);
    }
}

void QvCoreEngineAppDelegate::FetchActiveDPISettings(const QVariantMap &request)
{
    const auto target = fetchTargetForRequest(*this, request);
    if (!target)
        return;
    const std::optional<QVariantMap> active = storedActiveProfile(target->manager);
    if (!active)
        return;
    QVariantMap settings;
    for (const char *key : kActiveDPIKeys) {
        if (active->contains(QLatin1String(key)))
            settings.insert(QLatin1String(key), valueOf(*active, key));
    }
    (void)target->manager->manageDeviceProfilesAndSettingsWithData(
        argumentList({settings, deviceItem(target->manager->device()), valueOf(*active, kProfileID).toInt()}),
        kReadProfileSettings);
}

void QvCoreEngineAppDelegate::CheckFetchingStatus(const QVariantMap &request)
{
    const auto target = fetchTargetForRequest(*this, request);
    if (!target)
        return;
    const bool fetching =
        valueOf(target->manager->manageProfiles(kDeviceSettingsQuery).toMap(), kFetchingInProgress).toBool();
    answerRequest(request, kCheckFetchingStatusAnswer,
                  devicePayload(target->manager->device(), kReturnStatus, fetching));
}
