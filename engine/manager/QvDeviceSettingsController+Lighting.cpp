// The last basic lighting of a product (kept in the engine's user defaults),
// the basic and spectrum-cycling switches, and the auto-sync of breathing and
// spectrum cycling across products.
#include "engine/manager/QvDeviceSettingsController.h"

#include "engine/core/QvDeviceInterface.h"
#include "engine/devices/QvCommandQueue.h"
#include "Common/QvVendorID.h"
#include "engine/manager/QvAutoSyncTimer.h"
#include "engine/manager/QvLightingCompositor.h"
#include "engine/manager/QvSettingArguments.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr char kLEDID[] = "LEDID";
constexpr char kEffect[] = "Effect";
constexpr char kBrightness[] = "Brightness";
constexpr const char *kLastBasicEffect = QvDeviceSettingsController::kLastBasicEffectStored;
constexpr char kLastBasicLightingInfo[] = "lastbasicLightingInfoStored%1";
constexpr qint64 kLogoLED = 5;
constexpr qint64 kAltLogoLED = 18;

QString key(const char *name)
{
    return QLatin1String(name);
}

QString defaultsKey(const char *pattern, const QString &productName)
{
    return QString::fromLatin1(pattern).arg(productName);
}

bool isAutoSyncEffect(qint64 effect)
{
    return effect == 2 || effect == 4;
}

} // namespace

void QvDeviceSettingsController::registerForAutoSync()
{
    QvAutoSyncTimer &timer = QvAutoSyncTimer::shared();
    if (!timer.exists()) {
        // The first controller starts the timer, and replaces it a second
        // later when the last power-off asked for it.
        const QString description = QStringLiteral("<QvDeviceSettingsController: 0x%1>")
                                        .arg(quintptr(this), 0, 16);
        timer.resetAutoSyncTimer(description);
        qv::UserDefaults defaults{QLatin1String(QvVendorID::kDefaultsDomain)};
        const QString reset = QStringLiteral("ResetAutoTimerRequired");
        if (defaults.boolValue(reset)) {
            (void)defaults.remove(reset);
            timer.resetAfter(std::chrono::seconds(1), description);
        }
    }
    if (!mAutoSyncEnabled || _autoSyncObserver)
        return;
    pendingAutosyncQ = std::make_unique<qv::SerialQueue>(QStringLiteral("pendingAutosyncQ.%1").arg(_productID));
    _autoSyncObserver = qv::NotificationCenter::defaultCenter().addObserver(
        key(kAutoSyncNotification),
        [this](const qv::Notification &notification) { autoSyncNotificationHandler(notification.userInfo); });
}

void QvDeviceSettingsController::unregisterForAutoSync()
{
    if (_autoSyncObserver)
        qv::NotificationCenter::defaultCenter().removeObserver(_autoSyncObserver);
    _autoSyncObserver = 0;
    pendingAutosyncQ.reset(); // finishes the running wait, drops the rest
}

void QvDeviceSettingsController::waitForPendingAutoSync()
{
    if (pendingAutosyncQ)
        pendingAutosyncQ->waitUntilIdle();
}

void QvDeviceSettingsController::setLightingEffects(const QVariantMap &settings, QvDeviceInterface *device,
                                                    int classID)
{
    if (settings.isEmpty() || !device || !device->isDeviceAttached() || !settings.contains(key(kLighting)))
        return;
    if (mPrismelEffectsManager)
        mPrismelEffectsManager->stopEffects();
    if (!settings.contains(key(kLEDEffectList)))
        return;
    const QVariantList leds = settings.value(key(kLighting)).toList();
    const QVariant effectList = settings.value(key(kLEDEffectList));
    const QVariantMap directions = device->commandDirections();
    const QVariantMap lighting {{key(kLighting), leds}, {key(kLEDEffectList), effectList}};
    const QVariantList arguments = QvSettingArguments::standard(lighting, device, directions, classID);

    if (mAutoSyncEnabled) {
        QVariantMap autoSync;
        QVariantList effects;
        for (const QVariant &entry : leds) {
            const QVariantMap led = entry.toMap();
            const qint64 effect = led.value(key(kEffect), -1).toLongLong();
            if (!isAutoSyncEffect(effect))
                continue;
            const QString effectKey = QString::number(effect);
            const QVariantMap single {{key(kLighting), QVariantList {led}}, {key(kLEDEffectList), effectList}};
            QVariantList arrays = autoSync.value(effectKey).toList();
            arrays.append(QVariant(QvSettingArguments::standard(single, device, directions, classID)));
            autoSync.insert(effectKey, arrays);
            if (!effects.contains(QVariant(effect)))
                effects.append(effect);
        }
        {
            std::lock_guard guard(_lock);
            _autoSyncData = autoSync;
        }
        setAutoSyncEffectsOfProduct(device->productID(), effects);
        if (!autoSync.isEmpty() && pendingAutosyncQ) {
            const quint16 pid = device->productID();
            qv::SerialQueue *pending = pendingAutosyncQ.get();
            pending->async([pid, pending] {
                QvCommandQueue::waitForAllOperationsToFinishedForDevice(pid);
                // Only the last of a burst of changes syncs at once.
                if (pending->pendingCount() == 0)
                    (void)QvAutoSyncTimer::shared().submit([] { QvAutoSyncTimer::autoSyncTimerFired(); });
            });
        }
    }
    (void)performOnSlot(LED, QStringLiteral("processLEDEffectList:"), arguments);
}

void QvDeviceSettingsController::switchToBasicForDevice(QvDeviceInterface *device, int classID)
{
    const QString name = productName();
    qv::UserDefaults defaults{QLatin1String(QvVendorID::kDefaultsDomain)};
    QVariantMap basic;
    QVariantList altLogo;
    {
        std::lock_guard guard(_lock);
        basic = _lastBasicRGBSetting;
        altLogo = mLastBasicLightingsInfoForAltLogoDevice;
    }
    if (basic.isEmpty() || !basic.contains(key(kLighting))) {
        const QVariantMap stored = defaults.dictionaryValue(defaultsKey(kLastBasicEffect, name));
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            basic.insert(it.key(), it.value());
    }
    QVariantList leds = basic.value(key(kLighting)).toList();
    if (leds.isEmpty())
        return;
    if (altLogo.isEmpty())
        altLogo = defaults.arrayValue(defaultsKey(kLastBasicLightingInfo, name));
    bool hasAltLogo = false;
    for (const QVariant &entry : leds)
        hasAltLogo = hasAltLogo || entry.toMap().value(key(kLEDID)).toLongLong() == kAltLogoLED;
    const bool replaced = hasAltLogo && !altLogo.isEmpty();
    if (replaced)
        leds = altLogo;
    for (qsizetype i = 0; i < leds.size(); ++i) {
        if (leds.at(i).toMap().value(key(kLEDID)).toLongLong() != kLogoLED)
            continue;
        const QVariant logo = leds.at(i);
        if (replaced) {
            leds = QVariantList {logo};
        } else {
            leds.removeAt(i);
            leds.prepend(logo);
        }
        break;
    }
    if (!leds.isEmpty()) {
        QVariantMap first = leds.first().toMap();
        if (first.value(key(kLEDID)).toLongLong() == kAltLogoLED)
            first.insert(key(kLEDID), kLogoLED);
        first.remove(key(kBrightness));
        leds[0] = first;
    }
    basic.insert(key(kLighting), leds);
    {
        std::lock_guard guard(_lock);
        _lastBasicRGBSetting = basic;
        mLastBasicLightingsInfoForAltLogoDevice = altLogo;
    }
    if (!altLogo.isEmpty())
        (void)defaults.setValue(defaultsKey(kLastBasicLightingInfo, name), altLogo);
    (void)defaults.setValue(defaultsKey(kLastBasicEffect, name), basic);
    setLightingEffects(basic, device, classID);
}

void QvDeviceSettingsController::switchToSpectrumCyclingForDevice(QvDeviceInterface *device, int classID)
{
    Q_UNUSED(classID);
    const QString name = productName();
    qv::UserDefaults defaults{QLatin1String(QvVendorID::kDefaultsDomain)};
    QVariantMap basic = lastBasicRGBSetting();
    if (basic.isEmpty() || !basic.contains(key(kLighting))) {
        const QVariantMap stored = defaults.dictionaryValue(defaultsKey(kLastBasicEffect, name));
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            basic.insert(it.key(), it.value());
    }
    const QVariantList leds = basic.value(key(kLighting)).toList();
    if (!leds.isEmpty()) {
        QVariantMap first = leds.first().toMap();
        first.insert(key(kEffect), 4);
        basic.insert(key(kLighting), QVariantList {first});
    }
    {
        std::lock_guard guard(_lock);
        _lastBasicRGBSetting = basic;
    }
    (void)defaults.setValue(defaultsKey(kLastBasicEffect, name), basic);
    setLightingEffects(basic, device, 0);
}

void QvDeviceSettingsController::updateLastBasicRGBSettingBeforeLogout(const QVariantMap &lighting,
                                                                      QvDeviceInterface *device)
{
    if (lighting.isEmpty())
        return;
    {
        std::lock_guard guard(_lock);
        _lastBasicRGBSetting = lighting;
    }
    setLightingEffects(lighting, device, 1);
}

void QvDeviceSettingsController::autoSyncNotificationHandler(const QVariantMap &userInfo)
{
    const QVariantList effects = userInfo.value(QStringLiteral("Effect")).toList();
    QVariantList pids;
    for (const auto &[pid, productEffects] : autoSyncMap()) {
        Q_UNUSED(productEffects);
        pids.append(pid);
    }
    QvCommandQueue::suspendAllOperationsForPids(pids);
    const QVariantMap data = autoSyncData();
    for (const QVariant &effect : effects) {
        const QVariantList arrays = data.value(effect.toString()).toList();
        if (arrays.isEmpty())
            continue;
        (void)performOnSlot(LED, QStringLiteral("processLEDEffectDirectToDevice:"), arrays.first());
    }
    QvCommandQueue::resumeAllOperations();
}
