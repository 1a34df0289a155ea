// Profile requests: list, read, add (also as a copy with its lighting
// layers), replace, delete and activate profiles, and the profiles of every
// device. Main thread.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "Common/QvStringUUID.h"
#include "engine/core/EngineHandlerSupport.h"

#include <optional>

using namespace EngineRequestKeys;
using namespace EngineManagerCodes;
using namespace EngineHandlerSupport;

namespace {

constexpr char kAllProfiles[] = "AllProfiles";
constexpr char kActiveProfileKey[] = "ActiveProfile";
constexpr char kProductDesc[] = "ProductDesc";
constexpr char kAllProfilesOfDevices[] = "AllProfilesOfDevices";
constexpr char kSourceProfileID[] = "SourceProfileID";
constexpr char kAdvanceRGB[] = "AdvanceRGB";
constexpr char kAdvanceRGBLayers[] = "AdvanceRGBLayers";
constexpr char kUuid[] = "uuid";

constexpr int kProductDescriptionQuery = 7;

constexpr int kAddOperation = 3;
constexpr int kDeleteOperation = 5;
constexpr int kSetActiveOperation = 6;
constexpr int kUpdateAllOperation = 9;

constexpr qint32 kLoadAllProfilesAnswer = 1;
constexpr qint32 kGetActiveProfileAnswer = 2;
constexpr qint32 kGetProductDescriptionAnswer = 3;
constexpr qint32 kUpdateAllProfilesAnswer = 7;
constexpr qint32 kSetActiveProfileAnswer = 10;
constexpr qint32 kCopiedLayersAnswer = 58;
constexpr qint32 kGetProfilesOfAllDevicesAnswer = 62;

bool hasVelmoraSupport(const QVariantMap &request)
{
    return valueOf(request, kHasVelmoraSupport).toBool();
}

QVariant deviceOnly(const QVariantMap &request)
{
    const QVariant value = valueOf(request, kDeviceOnly);
    return value.isValid() ? QVariant(value.toBool()) : QVariant();
}

// Profile ids come as numbers or as text; they match when their texts do.
bool sameProfileId(const QVariant &a, const QVariant &b)
{
    return a.isValid() && b.isValid() && a.toString() == b.toString();
}

struct CopiedLayers
{
    QVariantMap layers; // new uuid -> layer
};

// Gives the first LED entry with layers copies of the source profile's
// layers under new uuids, in the entry's order; uuids that name no layer of
// the source are dropped. The entry keeps its list when none was copied.
CopiedLayers copySourceLayers(QvDeviceManager *manager, QVariantMap &settings)
{
    CopiedLayers copied;
    const QVariant sourceProfileId = valueOf(settings, kSourceProfileID);
    for (auto outer = settings.begin(); outer != settings.end(); ++outer) {
        if (outer.value().typeId() != QMetaType::QVariantMap)
            continue;
        QVariantMap entries = outer.value().toMap();
        for (auto inner = entries.begin(); inner != entries.end(); ++inner) {
            if (inner.value().typeId() != QMetaType::QVariantMap)
                continue;
            QVariantMap entry = inner.value().toMap();
            QVariantMap advance = valueOf(entry, kAdvanceRGB).toMap();
            const QVariantList uuids = valueOf(advance, kAdvanceRGBLayers).toList();
            if (uuids.isEmpty())
                continue;
            const QVariantMap source = manager->getAllRGBLayersForProfile(sourceProfileId).toMap();
            QVariantList newUuids;
            for (const QVariant &uuid : uuids) {
                const auto layer = source.find(uuid.toString());
                if (layer == source.end())
                    continue;
                const QString newUuid = QvStringUUID::UUIDString();
                QVariantMap copy = layer.value().toMap();
                copy.insert(QLatin1String(kUuid), newUuid);
                copied.layers.insert(newUuid, copy);
                newUuids.append(newUuid);
            }
            if (!newUuids.isEmpty()) {
                advance.insert(QLatin1String(kAdvanceRGBLayers), newUuids);
                entry.insert(QLatin1String(kAdvanceRGB), advance);
                inner.value() = entry;
                outer.value() = entries;
            }
            return copied;
        }
    }
    return copied;
}

// Adds the profile and then applies its brightness settings, so that the
// update always concerns the profile just added. A device that keeps its
// profiles gets the lowest free id. The id the profile was added under, or
// none when the store refused it.
std::optional<QVariant> addProfile(const QvCoreEngineAppDelegate &delegate, QvDeviceManager *manager,
                                   QVariantMap profile, const QVariantMap &request)
{
    const bool velmora = hasVelmoraSupport(request);
    if (velmora) {
        profile.insert(QLatin1String(kProfileID), delegate.getAvailableProfileID(manager));
        profile.remove(QLatin1String(kProfiles));
    }
    const QVariant device = deviceItem(manager->device());
    if (!manager->manageDeviceProfilesAndSettingsWithData(argumentList({profile, device, velmora}), kAddOperation)
             .isValid())
        return std::nullopt;
    const QVariant profileId = valueOf(profile, kProfileID);
    manager->manageDeviceProfilesAndSettingsWithData(
        argumentList({profileId, profile, device, velmora, deviceOnly(request)}), kBrightnessUpdateOperation);
    return profileId;
}

} // namespace

void QvCoreEngineAppDelegate::LoadAllProfiles(const QVariantMap &request)
{
    if (const auto payload = profileQueryPayload(*this, request, kAllProfiles, kAllProfilesQuery))
        answerRequest(request, kLoadAllProfilesAnswer, *payload);
}

void QvCoreEngineAppDelegate::GetActiveProfile(const QVariantMap &request)
{
    if (const auto payload = profileQueryPayload(*this, request, kActiveProfileKey, kActiveProfileQuery))
        answerRequest(request, kGetActiveProfileAnswer, *payload);
}

void QvCoreEngineAppDelegate::GetProductDescription(const QVariantMap &request)
{
    if (const auto payload = profileQueryPayload(*this, request, kProductDesc, kProductDescriptionQuery))
        answerRequest(request, kGetProductDescriptionAnswer, *payload);
}

void QvCoreEngineAppDelegate::AddDeviceProfile(const QVariantMap &request)
{
    const QVariantMap settings = valueOf(request, kDeviceSettingsDictionary).toMap();
    if (settings.contains(QLatin1String(kSourceProfileID))) {
        CopyDeviceProfile(request);
        return;
    }
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    (void)addProfile(*this, manager, withWiredFlag(*this, settings, request), request);
}

void QvCoreEngineAppDelegate::CopyDeviceProfile(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    QVariantMap settings = valueOf(request, kDeviceSettingsDictionary).toMap();
    CopiedLayers copied;
    if (settings.contains(QLatin1String(kLEDEffectList)))
        copied = copySourceLayers(manager, settings);
    settings.remove(QLatin1String(kSourceProfileID));

    const std::optional<QVariant> profileId = addProfile(*this, manager, withWiredFlag(*this, settings, request), request);
    if (!profileId || copied.layers.isEmpty())
        return;
    // The copies belong to the profile as it was added.
    manager->setRGBLayers(copied.layers, *profileId);
    QVariantMap changed;
    for (const char *name : {kLighting, kLEDEffectList}) {
        if (settings.contains(QLatin1String(name)))
            changed.insert(QLatin1String(name), valueOf(settings, name));
    }
    if (profileId->isValid())
        changed.insert(QLatin1String(kProfileID), *profileId);
    QVariantMap payload {{QLatin1String(kReturnDictionary), changed}};
    const QVariant productId = valueOf(request, kProductID);
    if (productId.isValid())
        payload.insert(QLatin1String(kProductID), productId);
    answerRequest(request, kCopiedLayersAnswer, payload);
}

void QvCoreEngineAppDelegate::UpdateAllProfiles(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    const QVariant result = manager->manageDeviceProfilesAndSettingsWithData(
        argumentList({valueOf(request, kAllProfiles), deviceItem(manager->device()), hasVelmoraSupport(request)}),
        kUpdateAllOperation);
    if (result.isValid())
        answerRequest(request, kUpdateAllProfilesAnswer, devicePayload(manager->device(), kReturnDictionary, result));
}

void QvCoreEngineAppDelegate::DeleteDeviceProfile(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    const QVariant profileId = valueOf(request, kProfileID);
    const QVariantList arguments =
        argumentList({profileId, deviceItem(manager->device()), hasVelmoraSupport(request)});
    const QVariantMap layers = manager->getAllRGBLayersForProfile(profileId).toMap();
    if (!layers.isEmpty()) {
        QVariantList uuids;
        for (const QString &uuid : layers.keys())
            uuids.append(uuid);
        manager->deleteRGBLayers(uuids, profileId);
    }
    manager->manageDeviceProfilesAndSettingsWithData(arguments, kDeleteOperation);
}

void QvCoreEngineAppDelegate::SetActiveProfile(const QVariantMap &request)
{
    QvDeviceManager *manager = managerForRequest(*this, request);
    if (!manager)
        return;
    const QVariant profileId = valueOf(request, kProfileID);
    QVariantMap profile;
    bool found = false;
    for (const QVariant &entry : manager->manageProfiles(kAllProfilesQuery).toList()) {
        if (sameProfileId(valueOf(entry.toMap(), kProfileID), profileId)) {
            profile = entry.toMap();
            found = true;
            break;
        }
    }
    if (!found)
        return;
    const QVariantList arguments = argumentList(
        {profileId, withWiredFlag(*this, profile, request), deviceItem(manager->device()), hasVelmoraSupport(request)});
    manager->manageDeviceProfilesAndSettingsWithData(arguments, kBrightnessUpdateOperation);
    const QVariant result = manager->manageDeviceProfilesAndSettingsWithData(arguments, kSetActiveOperation);
    if (valueOf(request, kSelfInitiated).toBool() && result.isValid())
        answerRequest(request, kSetActiveProfileAnswer, devicePayload(manager->device(), kReturnDictionary, result));
}

void QvCoreEngineAppDelegate::GetProfilesOfAllDevices(const QVariantMap &request)
{
    QVariantMap devices;
    for (QvDeviceManager *manager : hDevices ? hDevices->managers() : QList<QvDeviceManager *>()) {
        const QvDeviceInterface *device = manager->device();
        if (!device)
            continue; // no product id to list it under
        QVariantList profiles;
        for (const QVariant &entry : manager->manageProfiles(kAllProfilesQuery).toList()) {
            const QVariantMap stored = entry.toMap();
            QVariantMap listed;
            for (const char *name : {kProfileID, kProfileName}) {
                if (stored.contains(QLatin1String(name)))
                    listed.insert(QLatin1String(name), valueOf(stored, name));
            }
            profiles.append(listed);
        }
        devices.insert(QString::number(device->productID()), profiles);
    }
    answerRequest(request, kGetProfilesOfAllDevicesAnswer, {{QLatin1String(kAllProfilesOfDevices), devices}});
}
