// The stored active profile sent to the device again, the neutral lighting
// of resets (the last basic effect, or spectrum cycling by platform), the
// on-the-fly lighting feedback and the mouse-mat rule. On the caller's
// thread.
#include "engine/manager/QvProductDeviceManager.h"

#include "engine/devices/QvDevice.h"
#include "Common/QvVendorID.h"
#include "engine/manager/QvDeviceSettingsController.h"

#include "platform/foundation/UserDefaults.h"

#include <QStringList>
#include <QVariantList>

namespace {

constexpr char kProfileID[] = "ProfileID";
constexpr char kLighting[] = "Lighting";
constexpr char kLEDEffectList[] = "LEDEffectList";
constexpr char kLEDID[] = "LEDID";
constexpr char kEffect[] = "Effect";
constexpr char kEnabled[] = "Enabled";
constexpr char kIsDeviceWired[] = "IsDeviceWired";
constexpr char kOTFEffects[] = "OTF Effects";
constexpr char kStaticOTF[] = "StaticOTF";
constexpr char kReactiveOTF[] = "ReactiveOTF";
constexpr char kBlinkingOTF[] = "BlinkingOTF";

constexpr int kClassID = 1;
constexpr int kSetActiveProfileOperation = 6;
constexpr int kActiveProfileQuery = 1;
constexpr qint64 kSpectrumCycling = 4;
constexpr qint64 kOff = 5;
constexpr qint64 kStatic = 0;
constexpr qint64 kReactive = 6;

// Platforms with their own spectrum-cycling rule.
constexpr quint16 kLogoOnlyPlatform = 0x4001;
constexpr quint16 kZoneOnePlatform = 0x4051;
constexpr quint16 kThreeZonePlatform = 0x4052;
constexpr qint64 kLogoZone = 5;
constexpr qint64 kThreeZones[] = {1, 4, 17};

QString key(const char *name)
{
    return QLatin1String(name);
}

bool isOneOf(qint64 zone)
{
    for (const qint64 candidate : kThreeZones) {
        if (candidate == zone)
            return true;
    }
    return false;
}

} // namespace

void QvProductDeviceManager::refreshSettingsToDevice()
{
    if (!mProfileMacroController || !mDeviceSettingsController || !_device)
        return;
    const QVariantMap info = mProfileMacroController->getProductInfoSettings();
    if (info.isEmpty())
        return;
    const QString active =
        info.value(QStringLiteral("DeviceSettings")).toMap().value(QStringLiteral("ActiveProfile")).toString();
    QVariantMap profile = mProfileMacroController->getProfileWithId(active).toMap();
    if (profile.isEmpty())
        return;
    profile.insert(key(kIsDeviceWired), bool(_isDeviceWired));
    if (_services.commandQueue)
        _services.commandQueue->resetCommandsForDevice(_device.get());
    (void)mDeviceSettingsController->setDeviceSettings(profile, kClassID, _device.get());
}

void QvProductDeviceManager::setAdvanceLightingToPreviousBasic()
{
    if (mDeviceSettingsController)
        mDeviceSettingsController->switchToBasicForDevice(_device.get(), kClassID);
}

void QvProductDeviceManager::setLightingToSpectrumCycling()
{
    if (!_device || !mDeviceSettingsController)
        return;
    const QVariantMap updated = _device->getUpdatedProfile();
    QVariantList zones;
    switch (platformOf(_device.get())) {
    case kLogoOnlyPlatform:
        for (const QVariant &entry : manageProfiles(kActiveProfileQuery).toMap().value(key(kLighting)).toList()) {
            QVariantMap zone = entry.toMap();
            if (zone.value(key(kLEDID)).toLongLong() != kLogoZone || zone.value(key(kEnabled)).toLongLong() == 0)
                continue;
            zone.insert(key(kEffect), kSpectrumCycling);
            zones.append(zone);
        }
        break;
    case kZoneOnePlatform:
        if (updated.contains(key(kLighting))) {
            for (const QVariant &entry : updated.value(key(kLighting)).toList()) {
                const QVariantMap zone = entry.toMap();
                if (zone.value(key(kLEDID)).toLongLong() == 1 && zone.contains(key(kEnabled))
                    && zone.value(key(kEnabled)).toLongLong() != 1)
                    return;
            }
        }
        mDeviceSettingsController->switchToSpectrumCyclingForDevice(_device.get(), kClassID);
        return;
    case kThreeZonePlatform:
        for (const QVariant &entry : updated.value(key(kLighting)).toList()) {
            QVariantMap zone = entry.toMap();
            if (!isOneOf(zone.value(key(kLEDID)).toLongLong()))
                continue;
            zone.insert(key(kEffect), zone.value(key(kEnabled)).toLongLong() != 0 ? kSpectrumCycling : kOff);
            zones.append(zone);
        }
        break;
    default:
        return;
    }
    QVariantMap basic {{key(kLighting), zones}};
    if (updated.contains(key(kLEDEffectList)))
        basic.insert(key(kLEDEffectList), updated.value(key(kLEDEffectList)));
    // Read back by the settings controller when it restores basic lighting.
    qv::UserDefaults defaults{QLatin1String(QvVendorID::kDefaultsDomain)};
    (void)defaults.setValue(QString::fromLatin1(QvDeviceSettingsController::kLastBasicEffectStored)
                                .arg(mDeviceSettingsController->productName()),
                            basic);
    mDeviceSettingsController->updateLastBasicRGBSettingBeforeLogout(basic, _device.get());
}

// --- on-the-fly lighting feedback ------------------------------------------

bool QvProductDeviceManager::hasSpecialOTF() const
{
    if (_specialEffects.isEmpty() || !_prismelEffectsManager)
        return false;
    const QVariantMap layers = _specialEffects.value(key(kOTFEffects)).toMap();
    return layers.contains(key(kStaticOTF)) && layers.contains(key(kReactiveOTF));
}

bool QvProductDeviceManager::activateOTFEffect(const char *baseLayer)
{
    if (_specialEffects.isEmpty() || !_prismelEffectsManager || !mDeviceSettingsController)
        return false;
    const QVariantMap layers = _specialEffects.value(key(kOTFEffects)).toMap();
    if (!layers.contains(key(baseLayer)) || !layers.contains(key(kReactiveOTF)))
        return false;
    const QVariantMap base = layers.value(key(baseLayer)).toMap();
    const QVariantMap reactive = layers.value(key(kReactiveOTF)).toMap();
    _prismelEffectsManager->stopEffects();
    _prismelEffectsManager->setMultipleLayerSettings({base});
    _prismelEffectsManager->setMultipleLayerSettings({reactive});
    _prismelEffectsManager->setLayers(
        {base.value(QStringLiteral("uuid")).toString(), reactive.value(QStringLiteral("uuid")).toString()});
    _prismelEffectsManager->startEffects();
    // Lighting settings wait until the feedback is cleared.
    mDeviceSettingsController->setSpecialOTFEffectRunning(true);
    return true;
}

bool QvProductDeviceManager::activateOTFStartEffect()
{
    return activateOTFEffect(kStaticOTF);
}

bool QvProductDeviceManager::activateOTFAssignmentEffect()
{
    return activateOTFEffect(kBlinkingOTF);
}

void QvProductDeviceManager::clearOTFSpecialEffect()
{
    if (mDeviceSettingsController) {
        mDeviceSettingsController->setSpecialOTFEffectRunning(false);
        mDeviceSettingsController->resetRGBMatrixCache();
    }
    if (_specialEffects.isEmpty() || !_prismelEffectsManager || !_specialEffects.contains(key(kOTFEffects)))
        return;
    const QVariantMap active = manageProfiles(kActiveProfileQuery).toMap();
    if (active.isEmpty() || _userlogsout)
        return;
    // The profile's own lighting comes back.
    (void)manageDeviceProfilesAndSettingsWithData(
        QVariantList {active.value(key(kProfileID)), active, deviceArgument(), false}, kSetActiveProfileOperation);
}

// --- mouse mats --------------------------------------------------------------

QVariantMap QvProductDeviceManager::mousematStaticLighting(const QVariantMap &profile)
{
    if (!profile.contains(key(kLighting)) || !profile.contains(key(kLEDEffectList)))
        return {};
    // A mat has no input to react to: reactive zones turn static in their
    // afterglow colours.
    QVariantList lighting = profile.value(key(kLighting)).toList();
    QVariantMap effects = profile.value(key(kLEDEffectList)).toMap();
    for (QVariant &entry : lighting) {
        QVariantMap zone = entry.toMap();
        if (zone.value(key(kEffect), -1).toLongLong() != kReactive)
            continue;
        zone.insert(key(kEffect), kStatic);
        if (zone.contains(key(kLEDID))) {
            const QString id = QString::number(zone.value(key(kLEDID)).toLongLong());
            QVariantMap effect = effects.value(id).toMap();
            const QVariantMap afterglow = effect.value(QStringLiteral("Afterglow")).toMap();
            if (afterglow.contains(QStringLiteral("Colors"))) {
                QVariantMap staticEffect = effect.value(QStringLiteral("Static")).toMap();
                staticEffect.insert(QStringLiteral("Colors"), afterglow.value(QStringLiteral("Colors")));
                effect.insert(QStringLiteral("Static"), staticEffect);
                effects.insert(id, effect);
            }
        }
        entry = zone;
    }
    return {{key(kLighting), lighting}, {key(kLEDEffectList), effects}};
}

void QvProductDeviceManager::setReactiveEffectToStaticEffectForMousemat()
{
    if (_deviceType != QLatin1String("Mousemat") || !mDeviceSettingsController)
        return;
    const QVariantMap lighting = mousematStaticLighting(manageProfiles(kActiveProfileQuery).toMap());
    if (!lighting.isEmpty())
        (void)mDeviceSettingsController->setDeviceSettings(lighting, kClassID, _device.get());
}
