// The lighting sync button: one LED's effect of the source device is copied
// to the synced LEDs of every connected device of the same lighting kind.
// The rewritten settings reach each device's manager a moment later on the
// main queue, followed by an announcement of the source's lighting. Main
// thread.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "Common/QvCoreUtility.h"
#include "engine/core/EngineHandlerSupport.h"
#include "engine/core/EngineMessageIds.h"
#include "engine/core/EnginePortNames.h"
#include "engine/core/QvIPCMsgPort.h"
#include "platform/foundation/MainQueue.h"

#include <QPointer>

#include <algorithm>

#include <array>
#include <chrono>

using namespace EngineRequestKeys;
using namespace EngineManagerCodes;
using namespace EngineHandlerSupport;

namespace {

constexpr char kLEDIDToSync[] = "LEDIDToSync";
constexpr char kEffectToSync[] = "EffectToSync";
constexpr char kPIDLEDAffected[] = "PIDLEDAffected";
constexpr char kColors[] = "Colors";
constexpr char kDirection[] = "Direction";
constexpr char kLinkZones[] = "LinkZones";
constexpr char kLEDID[] = "LEDID";
constexpr char kEnabled[] = "Enabled";
constexpr char kEffect[] = "Effect";
constexpr char kRed[] = "Red";
constexpr char kGreen[] = "Green";
constexpr char kBlue[] = "Blue";
constexpr char kFullColorSyncing[] = "LightingSyncingSettings";
constexpr char kTriColorSyncing[] = "TriColorLightingSyncingSettings";

constexpr char kReactive[] = "Reactive";
constexpr char kAfterglow[] = "Afterglow";
constexpr char kBreathing[] = "Breathing";
constexpr char kStatic[] = "Static";
constexpr char kWave[] = "Wave";
constexpr char kMouse[] = "Mouse";
constexpr char kHeadset[] = "Headset";
constexpr std::array kWaveSourceTypes {"Keyboard", "Mousemat", "Keypad"};

constexpr std::array kSyncedLEDs {"1", "4", "5", "16", "17"};
constexpr int kMirroredWaveProduct = 76;    // 0x004C
constexpr int kLinkedZonesHeadset = 3843;   // 0x0F03
constexpr int kUpdateOperation = 4;

constexpr std::chrono::milliseconds kLinkZonesDelay {100};
constexpr std::chrono::milliseconds kUpdateDelay {300};

enum class LightingKind { FullColor, TriColor };

QVariantMap mapOf(const QVariant &value, const QString &key)
{
    return value.toMap().value(key).toMap();
}

QVariantList colorsOf(const QVariantMap &effect)
{
    return effect.value(QLatin1String(kColors)).toList();
}

bool isBlack(const QVariant &color)
{
    const QVariantMap c = color.toMap();
    return c.value(QLatin1String(kRed)).toDouble() == 0.0 && c.value(QLatin1String(kGreen)).toDouble() == 0.0
        && c.value(QLatin1String(kBlue)).toDouble() == 0.0;
}

bool isOneOf(const QString &text, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (text == QLatin1String(name))
            return true;
    }
    return false;
}

// The target's colours with the source's put in.
QVariantList mergedColors(const QVariantList &source, const QVariantList &target)
{
    if (source.size() == 3)
        return source;
    if (target.size() == 3)
        return source.isEmpty() ? QVariantList() : QVariantList {source.first()};
    QVariantList merged = target;
    for (qsizetype i = 0; i < merged.size(); ++i) {
        if (i < source.size()) {
            merged[i] = source.at(i);
        } else {
            QVariantMap dark = target.at(i).toMap();
            for (const char *component : {kRed, kGreen, kBlue})
                dark.insert(QLatin1String(component), 0.0);
            merged[i] = dark;
        }
    }
    return merged;
}

void flipDirection(QVariantMap &settings)
{
    settings.insert(QLatin1String(kDirection), settings.value(QLatin1String(kDirection)).toInt() == 1 ? 2 : 1);
}

// A wave runs the other way on some products.
void adjustWaveDirection(QVariantMap &settings, const QString &sourceType, const QString &targetType, int target,
                         int source)
{
    const bool mirrored = target == kMirroredWaveProduct || source == kMirroredWaveProduct;
    const bool toMouse = targetType == QLatin1String(kMouse);
    if (std::any_of(kWaveSourceTypes.begin(), kWaveSourceTypes.end(),
                    [&](const char *type) { return sourceType == QLatin1String(type); })) {
        if (toMouse)
            flipDirection(settings);
        if (mirrored)
            flipDirection(settings);
    } else if (toMouse) {
        if (mirrored)
            flipDirection(settings);
    } else {
        flipDirection(settings);
        if (source == kMirroredWaveProduct)
            flipDirection(settings);
    }
}

} // namespace

void QvCoreEngineAppDelegate::ManualSyncPressed(const QVariantMap &request)
{
    const QVariantMap sync = valueOf(request, kDeviceSettingsDictionary).toMap();
    if (!request.contains(QLatin1String(kProductID)) || !sync.contains(QLatin1String(kLEDIDToSync))
        || !sync.contains(QLatin1String(kEffectToSync)) || !sync.contains(QLatin1String(kPIDLEDAffected)))
        return;
    const std::optional<int> sourceId = productIdFromValue(valueOf(request, kProductID));
    QvDeviceManager *sourceManager = sourceId ? getDeviceManagerWithPID(*sourceId) : nullptr;
    if (!sourceManager)
        return;
    const auto kindOf = [this](int productId) -> std::optional<LightingKind> {
        const QVariantMap list = productPropertyList(productId);
        const bool full = list.contains(QLatin1String(kFullColorSyncing));
        const bool tri = list.contains(QLatin1String(kTriColorSyncing));
        if (full == tri)
            return std::nullopt;
        return tri ? LightingKind::TriColor : LightingKind::FullColor;
    };
    const LightingKind sourceKind = kindOf(*sourceId).value_or(LightingKind::FullColor);

    QString effect = sync.value(QLatin1String(kEffectToSync)).toString();
    if (effect == QLatin1String(kReactive))
        effect = QLatin1String(kAfterglow);
    const bool staticFallback = isOneOf(effect, {kBreathing, kAfterglow});
    const QString sourceLED = sync.value(QLatin1String(kLEDIDToSync)).toString();
    const QVariantMap sourceProfile = sourceManager->manageProfiles(kActiveProfileQuery).toMap();
    const QVariantMap sourceEffects = mapOf(sourceProfile.value(QLatin1String(kLEDEffectList)), sourceLED);
    if (!sourceEffects.contains(effect))
        return;
    const QVariantMap sourceSettings = sourceEffects.value(effect).toMap();
    const QVariantList sourceColors = colorsOf(sourceSettings);
    const QVariantMap sourceStatic = sourceEffects.value(QLatin1String(kStatic)).toMap();
    const QString sourceType = sourceManager->device() ? sourceManager->device()->deviceType() : QString();

    const QPointer<QvCoreEngineAppDelegate> self(this);
    // Looked up again when the work runs: the manager may be gone by then.
    const auto update = [self](std::chrono::milliseconds delay, int productId, const QVariant &profileId,
                               const QVariantMap &settings) {
        qv::MainQueue::after(delay, [self, productId, profileId, settings] {
            QvDeviceManager *manager = self ? self->getDeviceManagerWithPID(productId) : nullptr;
            if (manager)
                manager->manageDeviceProfilesAndSettingsWithData(
                    QVariantList {profileId, settings, deviceItem(manager->device()), false}, kUpdateOperation);
        });
    };

    for (const QVariant &connected : getAllConnectedPIDs()) {
        const int productId = connected.toInt();
        QvDeviceManager *manager = getDeviceManagerWithPID(productId);
        if (!manager || kindOf(productId) != sourceKind)
            continue;
        const QVariantMap profile = manager->manageProfiles(kActiveProfileQuery).toMap();
        if (!profile.contains(QLatin1String(kLEDEffectList)))
            continue;
        const QString targetType = manager->device() ? manager->device()->deviceType() : QString();
        QVariantMap effects = valueOf(profile, kLEDEffectList).toMap();
        for (const char *led : kSyncedLEDs) {
            const auto entry = effects.find(QLatin1String(led));
            if (entry == effects.end())
                continue;
            QVariantMap leds = entry.value().toMap();
            QString slot;
            QVariantList targetColors;
            QVariantMap settings;
            if (leds.contains(effect)) {
                slot = effect;
                targetColors = colorsOf(leds.value(effect).toMap());
                settings = sourceSettings;
                if (productId != *sourceId && effect == QLatin1String(kWave))
                    adjustWaveDirection(settings, sourceType, targetType, productId, *sourceId);
            } else if (staticFallback) {
                slot = QLatin1String(kStatic);
                targetColors = colorsOf(leds.value(slot).toMap());
                settings = sourceStatic;
            } else {
                continue;
            }
            QVariantList colors = mergedColors(sourceColors, targetColors);
            const bool replaceBlack = slot == QLatin1String(kStatic) || targetColors.size() < sourceColors.size();
            if (replaceBlack && sourceColors.size() >= 2 && !colors.isEmpty() && isBlack(colors.first()))
                colors[0] = sourceColors.at(1);
            settings.insert(QLatin1String(kColors), colors);
            leds.insert(slot, settings);
            entry.value() = leds;
        }

        const bool wired = isDeviceWiredWithPID(productId);
        const QVariant profileId = valueOf(profile, kProfileID);
        if (effect == QLatin1String(kWave) && targetType == QLatin1String(kHeadset) && productId == kLinkedZonesHeadset
            && valueOf(profile, kLinkZones).toBool())
            update(kLinkZonesDelay, productId, profileId,
                   {{QLatin1String(kIsDeviceWired), wired}, {QLatin1String(kLinkZones), false}});
        update(kUpdateDelay, productId, profileId,
               {{QLatin1String(kIsDeviceWired), wired}, {QLatin1String(kLEDEffectList), effects}});

        if (profile.contains(QLatin1String(kLighting))) {
            QVariantList lighting;
            for (const QVariant &value : valueOf(profile, kLighting).toList()) {
                QVariantMap entry = value.toMap();
                const QString led = QString::number(entry.value(QLatin1String(kLEDID)).toInt());
                const bool synced = std::any_of(kSyncedLEDs.begin(), kSyncedLEDs.end(),
                                                [&](const char *id) { return led == QLatin1String(id); });
                if (!synced || !effects.contains(led))
                    continue;
                const QString shown = effects.value(led).toMap().contains(effect) ? effect
                    : staticFallback                                             ? QLatin1String(kStatic)
                                                                                 : QString();
                if (!shown.isEmpty()) {
                    entry.insert(QLatin1String(kEnabled), true);
                    entry.insert(QLatin1String(kEffect), getLEDEffectInt(shown));
                }
                lighting.append(entry);
            }
            update(kUpdateDelay, productId, profileId,
                   {{QLatin1String(kIsDeviceWired), wired}, {QLatin1String(kLighting), lighting}});
        }

        // The source's lighting as it is once the updates above have run.
        const int source = *sourceId;
        qv::MainQueue::after(kUpdateDelay, [self, source, request] {
            QvDeviceManager *sourceNow = self ? self->getDeviceManagerWithPID(source) : nullptr;
            if (!sourceNow)
                return;
            const QVariantMap active = sourceNow->manageProfiles(kActiveProfileQuery).toMap();
            QVariantMap changed;
            for (const char *key : {kLighting, kLEDEffectList}) {
                if (active.contains(QLatin1String(key)))
                    changed.insert(QLatin1String(key), valueOf(active, key));
            }
            if (request.contains(QLatin1String(kProfileID)))
                changed.insert(QLatin1String(kProfileID), valueOf(request, kProfileID));
            const QVariantMap payload {{QLatin1String(kProductID), valueOf(request, kProductID)},
                                       {QLatin1String(kReturnDictionary), changed}};
            QvIPCMsgPort::sendToPortNamed(QLatin1String(EnginePortNames::kConfiguratorReply),
                                          QvCoreUtility::convertDictionaryToData(payload),
                                          EngineMessageIds::kPushChangedProfile);
        });
    }
}
