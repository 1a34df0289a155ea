#include "engine/manager/QvDeviceSettingsController.h"
#include "engine/manager/QvDeviceSettingsApplication.h"

#include "engine/core/QvDeviceInterface.h"
#include "engine/manager/QvDeviceAPM.h"
#include "engine/manager/QvDeviceAudio.h"
#include "engine/manager/QvDeviceButton.h"
#include "engine/manager/QvDeviceMacro.h"
#include "engine/manager/QvDeviceProfiles.h"
#include "engine/manager/QvDeviceKey.h"
#include "engine/manager/QvDeviceCustomRGBLED.h"
#include "engine/manager/QvDeviceLED.h"
#include "engine/manager/QvLightingCompositor.h"
#include "engine/manager/QvProductDeviceManager.h"
#include "engine/manager/QvProfileMacroFacade.h"
#include "engine/manager/QvSettingArguments.h"

#include <QStringList>

#include <cmath>

#include <map>

namespace {

constexpr char kDeviceSettings[] = "DeviceSettings";
constexpr char kProfiles[] = "Profiles";
constexpr char kLedEffectAutoSyncSupport[] = "LedEffectAutoSyncSupport";
constexpr char kEffect[] = "Effect";
constexpr char kLEDID[] = "LEDID";
constexpr char kProfileID[] = "ProfileID";
constexpr char kUUID[] = "uuid";

// Moved into the lighting group.
constexpr const char *kLightingKeys[] = {"Lighting", "ScrollLED", "LEDEffects", "LogoLED"};
// Effects that are not basic lighting.
constexpr qint64 kNonBasicEffects[] = {7, 11, 12, 13, 14};
constexpr qint64 kRippleEffect = 11;
constexpr qint64 kAdvancedEffect = 12;
constexpr qint64 kStarlightEffect = 13;
constexpr qint64 kFireEffect = 14;
// Effects that take part in auto-sync: breathing, spectrum cycling.
constexpr qint64 kAutoSyncEffects[] = {2, 4};

template <std::size_t N>
bool contains(const qint64 (&table)[N], qint64 value)
{
    for (const qint64 entry : table) {
        if (entry == value)
            return true;
    }
    return false;
}

// The process-wide auto-sync map and its lock, created once.
struct AutoSyncState
{
    std::mutex lock;
    std::map<quint16, QVariantList> effectsByProduct;
};

AutoSyncState &autoSyncState()
{
    static AutoSyncState *state = new AutoSyncState; // never freed: used by every controller until exit
    return *state;
}

} // namespace


QvDeviceSettingsController::QvDeviceSettingsController(quint16 pid, QvProfileMacroFacade *facade,
                                                       const QVariantMap &defaultSettings,
                                                       std::shared_ptr<QvCommandQueueInterface> commandQueue)
    : _productID(pid)
    , mProfileMacroController(facade)
    , _commandQueue(std::move(commandQueue))
{
    _controllers[APM] = std::make_unique<QvDeviceAPM>(pid, _commandQueue);
    _controllers[Button] = std::make_unique<QvDeviceButton>(pid, _commandQueue);
    _controllers[Key] = std::make_unique<QvDeviceKey>(pid, _commandQueue);
    auto led = std::make_unique<QvDeviceLED>(pid, _commandQueue);
    QvDeviceLED *ledController = led.get();
    _controllers[LED] = std::move(led);
    mDeviceCustomRGBLEDController = std::make_unique<QvDeviceCustomRGBLED>(pid, _commandQueue);
    mDeviceProfilesController = std::make_unique<QvDeviceProfiles>(pid, _commandQueue);
    mDeviceMacroController = std::make_unique<QvDeviceMacro>(pid, _commandQueue);
    if (!defaultSettings.isEmpty())
        _defaultSettings = defaultSettings;
    const QVariantMap deviceSettings = _defaultSettings.value(QLatin1String(kDeviceSettings)).toMap();
    if (deviceSettings.contains(QLatin1String(kLedEffectAutoSyncSupport)))
        mAutoSyncEnabled = deviceSettings.value(QLatin1String(kLedEffectAutoSyncSupport)).toBool();
    if (deviceSettings.contains(QStringLiteral("EffectSupportsAllKeysOff")))
        ledController->setIsDeviceLEDSupportsAllKeysOff(deviceSettings.value(QStringLiteral("EffectSupportsAllKeysOff")).toBool());
    _defaultProfile = _defaultSettings.value(QLatin1String(kProfiles)).toList().value(0).toMap();
    auto deviceAudio = std::make_unique<QvDeviceAudio>(pid, _commandQueue);
    deviceAudio->setProfileController(facade);
    deviceAudio->setMinSideToneGain(deviceSettings.value(QStringLiteral("MinSideToneGain")).toLongLong());
    deviceAudio->setMaxSideToneGain(deviceSettings.value(QStringLiteral("MaxSideToneGain")).toLongLong());
    _controllers[DeviceAudio] = std::move(deviceAudio);
    registerForAutoSync();
}

QvDeviceSettingsController::~QvDeviceSettingsController()
{
    unregisterForAutoSync();
}

void QvDeviceSettingsController::setController(Slot slot, std::unique_ptr<QvFeatureController> controller)
{
    _controllers.at(slot) = std::move(controller);
}

QString QvDeviceSettingsController::productName() const
{
    std::lock_guard guard(_lock);
    return _productName;
}

void QvDeviceSettingsController::setProductName(const QString &name)
{
    {
        std::lock_guard guard(_lock);
        _productName = name;
    }
    performOnSlot(Button, QStringLiteral("setProductName:"), name);
}

void QvDeviceSettingsController::setPrismelEffectsManager(QvLightingCompositor *compositor)
{
    mPrismelEffectsManager = compositor;
}

QVariantMap QvDeviceSettingsController::lastBasicRGBSetting() const
{
    std::lock_guard guard(_lock);
    return _lastBasicRGBSetting;
}

QVariantList QvDeviceSettingsController::lastBasicLightingsInfoForAltLogoDevice() const
{
    std::lock_guard guard(_lock);
    return mLastBasicLightingsInfoForAltLogoDevice;
}

QVariantMap QvDeviceSettingsController::autoSyncData() const
{
    std::lock_guard guard(_lock);
    return _autoSyncData;
}

std::map<quint16, QVariantList> QvDeviceSettingsController::autoSyncMap()
{
    AutoSyncState &state = autoSyncState();
    std::lock_guard guard(state.lock);
    return state.effectsByProduct;
}

void QvDeviceSettingsController::setAutoSyncEffectsOfProduct(quint16 pid, const QVariantList &effects)
{
    AutoSyncState &state = autoSyncState();
    std::lock_guard guard(state.lock);
    state.effectsByProduct.erase(pid);
    if (!effects.isEmpty())
        state.effectsByProduct[pid] = effects;
}

std::optional<QVariantList> QvDeviceSettingsController::autoSyncEffectsOfProduct(quint16 pid)
{
    AutoSyncState &state = autoSyncState();
    std::lock_guard guard(state.lock);
    const auto found = state.effectsByProduct.find(pid);
    if (found == state.effectsByProduct.end())
        return std::nullopt;
    return found->second;
}

void QvDeviceSettingsController::setAudioServices(AudioServicesFactory factory)
{
    _audioServices = std::move(factory);
    if (!_audioServices)
        return;
    const QVariantMap deviceSettings = _defaultSettings.value(QLatin1String(kDeviceSettings)).toMap();
    const QString deviceType = deviceSettings.value(QStringLiteral("DeviceType")).toString();
    const QString inputName = QStringLiteral("Mic Input Name");
    if (deviceType == QLatin1String("Microphone") && deviceSettings.contains(inputName) && !mDeviceMicSettings) {
        QvAudioSystemSettings::Services services = _audioServices();
        mDeviceMicSettings = QvMicSystemSettings::initWithPid(_productID, deviceSettings.value(inputName).toString(),
                                                              services.audioSystem, services.sendToPort);
        if (mDeviceMicSettings)
            mDeviceMicSettings->setProfileController(mProfileMacroController);
    }
    if (deviceType == QLatin1String("Headset")) {
        {
            std::lock_guard guard(_lock);
            _productName = deviceSettings.value(QStringLiteral("ProductString")).toString();
        }
        createHeadsetAudio(true);
    }
}

void QvDeviceSettingsController::createHeadsetAudio(bool setProtocolVersion)
{
    if (_controllers[AudioSystemSettings] || !_audioServices)
        return;
    const QVariantMap deviceSettings = _defaultSettings.value(QLatin1String(kDeviceSettings)).toMap();
    auto audio = std::make_unique<QvAudioSystemSettings>(
        _productID, productName(), deviceSettings.value(QStringLiteral("ProductPrefix")).toString(),
        deviceSettings.value(QStringLiteral("SettingsPath")).toString(), _audioServices());
    audio->setProfileController(mProfileMacroController);
    if (setProtocolVersion) {
        const QVariant platform = deviceSettings.value(QLatin1String(QvFeatureController::kPlatformUsed));
        audio->setProtocolVersion(platform.isValid() ? quint16(platform.toLongLong())
                                                     : QvAudioSystemSettings::kPlatformC000);
    }
    _controllers[AudioSystemSettings] = std::move(audio);
    if (auto *deviceAudio = dynamic_cast<QvDeviceAudio *>(_controllers[DeviceAudio].get()))
        deviceAudio->setProfileController(mProfileMacroController);
}

void QvDeviceSettingsController::initializeAudioSettings()
{
    const QVariantMap deviceSettings = _defaultSettings.value(QLatin1String(kDeviceSettings)).toMap();
    if (_defaultSettings.isEmpty() || deviceSettings.value(QStringLiteral("DeviceType")).toString() != QLatin1String("Headset"))
        return;
    createHeadsetAudio(false);
}

void QvDeviceSettingsController::resetRGBMatrixCache()
{
    if (mDeviceCustomRGBLEDController)
        mDeviceCustomRGBLEDController->resetRGBMatrixCache();
}

bool QvDeviceSettingsController::isSoftwareDrivenEffect(qint64 effect) const
{
    return effect == kStarlightEffect && _basicStarLightEffect.isValid() && !_basicStarLightEffect.isNull();
}

QvFeatureController *QvDeviceSettingsController::routeOperation(const QString &operation, quint16 platform) const
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        QvFeatureController *candidate = _controllers[slot].get();
        if (!candidate || !candidate->respondsToOperation(operation))
            continue;
        // Headsets of platform 0x4000 take their preset names on the device.
        if (slot == AudioSystemSettings && operation == QLatin1String("EQSelectedPresetName:")
            && platform == kPlatform4000 && _controllers[DeviceAudio]
            && _controllers[DeviceAudio]->respondsToOperation(operation))
            return _controllers[DeviceAudio].get();
        return candidate;
    }
    return nullptr;
}

bool QvDeviceSettingsController::perform(const QString &operation, const QVariant &argument, quint16 platform)
{
    QvFeatureController *target = routeOperation(operation, platform);
    return target && target->performOperation(operation, argument);
}

bool QvDeviceSettingsController::performOnSlot(Slot slot, const QString &operation, const QVariant &argument)
{
    QvFeatureController *target = _controllers[slot].get();
    return target && target->performOperation(operation, argument);
}

QVariantMap QvDeviceSettingsController::firstValueOfEffectList(const QVariantMap &effectList)
{
    std::optional<qint64> lowest;
    QVariant chosen;
    for (auto it = effectList.cbegin(); it != effectList.cend(); ++it) {
        bool numeric = false;
        const qint64 ledID = it.key().toLongLong(&numeric);
        if (numeric && (!lowest || ledID < *lowest)) {
            lowest = ledID;
            chosen = it.value();
        }
    }
    if (!lowest && !effectList.isEmpty())
        chosen = effectList.cbegin().value();
    return chosen.toMap();
}

int QvDeviceSettingsController::setDeviceSettings(const QVariantMap &settings, int classID, QvDeviceInterface *device)
{
    if (!device || !device->isDeviceAttached())
        return 0;
    if (const auto *matrix = dynamic_cast<const qv::QvPrismelDeviceManagerInterface *>(device->parent())) {
        _prismelMatrixMaxRow = matrix->prismelMatrixMaxRow();
        _prismelMatrixMaxColumn = matrix->prismelMatrixMaxColumn();
    }
    const QVariantMap directions = device->commandDirections();
    const quint16 platform = quint16(directions.value(QLatin1String(QvFeatureController::kPlatformUsed)).toLongLong());
    if (platform == kPlatform2000)
        return setDeviceDPISettings(settings, classID, device);
    if (platform == kPlatform1000)
        return setPlatform1000DeviceSettings(settings, device);
    return dispatchKeys(settings, classID, device, directions, platform);
}

int QvDeviceSettingsController::dispatchKeys(const QVariantMap &settings, int classID, QvDeviceInterface *device,
                                             const QVariantMap &directions, quint16 platform)
{
    Application application;
    application.device = device;
    application.settings = settings;
    application.directions = directions;
    application.platform = platform;
    application.classID = classID;

    // Only the keys the product's default profile has.
    QVariantMap &remaining = application.remaining;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        if (_defaultProfile.contains(it.key()) || it.key() == QLatin1String(kIsDeviceWired)
            || it.key() == QLatin1String(kNeedToUpdateDevice))
            remaining.insert(it.key(), it.value());
    }

    for (const char *key : kLightingKeys) {
        const QString name = QLatin1String(key);
        if (remaining.contains(name))
            application.lighting.insert(name, remaining.take(name));
    }
    if (remaining.contains(QLatin1String(kGameMode)))
        application.lighting.insert(QLatin1String(kGameModeLED), remaining.value(QLatin1String(kGameMode)));

    for (const char *key : {kDPIX, kDPIY}) {
        const QString name = QLatin1String(key);
        if (!remaining.contains(name))
            continue;
        qint64 dpi = remaining.take(name).toLongLong();
        if (dpi < _minDPIValue)
            dpi = _defaultProfile.value(name).toLongLong();
        application.sensitivity.insert(name, dpi);
    }
    for (const char *key : {kIsDeviceWired, kNeedToUpdateDevice}) {
        const QString name = QLatin1String(key);
        if (remaining.contains(name))
            application.sensitivity.insert(name, remaining.take(name));
    }

    const QString sideTone = QStringLiteral("MicSideToneGainEnabled");
    if (remaining.contains(sideTone))
        performOnSlot(DeviceAudio, QStringLiteral("setMicSideToneEnabled:"), remaining.take(sideTone).toBool());

    if (application.sensitivity.isEmpty() && application.lighting.isEmpty() && remaining.isEmpty())
        return -1;

    for (const QVariantMap *group : {&application.sensitivity, &application.lighting, &application.remaining}) {
        const QVariantMap keys = *group;
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            dispatchKey(application, it.key(), it.value());
    }
    finishAutoSync(application);
    return 0;
}

void QvDeviceSettingsController::dispatchKey(Application &application, const QString &key, const QVariant &value)
{
    const QString operation = key + QLatin1Char(':');
    const QVariantMap &remaining = application.remaining;
    if (key == QLatin1String("SamplingRate") || key == QLatin1String("BitRate")) {
        // A format needs both values.
        const QVariant samplingRate = remaining.value(QStringLiteral("SamplingRate"));
        const QVariant bitRate = remaining.value(QStringLiteral("BitRate"));
        if (mDeviceMicSettings && samplingRate.toFloat() > 0.0f && bitRate.toLongLong() > 0) {
            const double rate = std::round(1000.0 * double(remaining.value(QStringLiteral("SamplingRate")).toFloat()));
            mDeviceMicSettings->setInputSamplingRate(rate, quint32(remaining.value(QStringLiteral("BitRate")).toLongLong()));
        }
        return;
    }
    if (applyPointerKey(application, key))
        return;
    if (key == QLatin1String("CalibrationHeight")) {
        const QString margin = QStringLiteral("CalibrationMargin");
        const QString liftDetection = QStringLiteral("LiftDetection");
        // The calibration array needs all three values.
        if (!remaining.contains(margin) || !remaining.contains(liftDetection))
            return;
        const QVariantList calibration {value, remaining.value(margin), remaining.value(liftDetection)};
        perform(operation,
                QVariantList {calibration, QvSettingArguments::deviceValue(application.device), 0,
                              application.directions, 0, 0},
                application.platform);
        return;
    }
    if (key == QLatin1String("Stages")) {
        const QString stageValue = QStringLiteral("StageValue");
        if (!remaining.contains(stageValue))
            return;
        perform(operation,
                QVariantList {value, QvSettingArguments::deviceValue(application.device), 0, application.directions,
                              remaining.value(stageValue), application.classID},
                application.platform);
        return;
    }
    if (key == QLatin1String("OutputVolume") || key == QLatin1String("InputVolume")) {
        perform(operation, QVariantList {value, QvSettingArguments::deviceValue(application.device)},
                application.platform);
        return;
    }
    if (key == QLatin1String("SamplingRate") || key == QLatin1String("BitRate")) {
        // The microphone format object takes these; no controller answers.
        return;
    }
    if (key == QLatin1String(kLighting)) {
        applyLighting(application, value);
        return;
    }
    perform(operation, application.standard(value), application.platform);
}

void QvDeviceSettingsController::applyDPI(Application &application, const QString &key)
{
    if (application.dpiHandled)
        return;
    application.dpiHandled = true;
    const QVariantMap &sensitivity = application.sensitivity;
    // The DPI array needs both values: a lone one is not sent.
    if (!sensitivity.contains(QLatin1String(kDPIX)) || !sensitivity.contains(QLatin1String(kDPIY)))
        return;
    const QString operation = key + QLatin1Char(':');
    const QVariantList dpiArray {sensitivity.value(QLatin1String(kDPIX)), sensitivity.value(QLatin1String(kDPIY)), 0,
                                 QvSettingArguments::deviceValue(application.device), application.directions,
                                 application.classID};
    const bool wired = sensitivity.value(QLatin1String(kIsDeviceWired), false).toBool();
    const auto needToUpdate = sensitivity.constFind(QLatin1String(kNeedToUpdateDevice));
    if (!wired && needToUpdate != sensitivity.cend()) {
        perform(operation, needToUpdate->toBool() ? QVariant(dpiArray) : QVariant(), application.platform);
        return;
    }
    const auto *manager = dynamic_cast<const QvProductDeviceManager *>(application.device->parent());
    if (manager && manager->scaleDPI()) {
        // The driver scales the pointer instead.
        const QString maxResolution = QStringLiteral("MaxResolution");
        const QVariant maximum = application.settings.contains(maxResolution)
                                     ? application.settings.value(maxResolution)
                                     : _defaultSettings.value(QLatin1String(kDeviceSettings)).toMap().value(maxResolution);
        executeDPIRequestToDeviceUsingDevice(application.device, sensitivity.value(QLatin1String(kDPIX)).toInt(),
                                             sensitivity.value(QLatin1String(kDPIY)).toInt(), maximum.toInt(), true);
        return;
    }
    perform(operation, dpiArray, application.platform);
}

void QvDeviceSettingsController::applyLighting(Application &application, const QVariant &ledList)
{
    const QString operation = QStringLiteral("Lighting:");
    if (_specialOTFEffectRunning) {
        perform(operation, QVariant(), application.platform);
        return;
    }
    const QVariantList leds = ledList.toList();
    const bool hasEffectList = application.remaining.contains(QLatin1String(kLEDEffectList));
    const QVariantMap effectList = application.remaining.value(QLatin1String(kLEDEffectList)).toMap();
    const QVariantMap firstEffect = firstValueOfEffectList(effectList);

    bool allBasic = true;
    for (const QVariant &entry : leds) {
        const QVariantMap led = entry.toMap();
        if (!led.contains(QLatin1String(kEffect)))
            continue;
        const qint64 effect = led.value(QLatin1String(kEffect)).toLongLong();
        allBasic = allBasic && !contains(kNonBasicEffects, effect);
    }
    if (allBasic) {
        std::lock_guard guard(_lock);
        mLastBasicLightingsInfoForAltLogoDevice = leds;
    }

    bool software = false;
    for (const QVariant &entry : leds) {
        const QVariantMap led = entry.toMap();
        const bool hasEffect = led.contains(QLatin1String(kEffect));
        const qint64 effect = led.value(QLatin1String(kEffect)).toLongLong();
        if (hasEffect && effect == kStarlightEffect && isSoftwareDrivenEffect(kStarlightEffect)) {
            software = true;
            setPrismelEffectStarlightBasic(firstEffect.value(QStringLiteral("Starlight")));
        } else if (hasEffect && (effect == kRippleEffect || effect == kFireEffect)) {
            software = true;
            if (hasEffectList && effect == kRippleEffect)
                setPrismelEffectRippleBasic(firstEffect.value(QStringLiteral("Ripple")));
            else if (hasEffectList)
                setPrismelEffectFireBasic(firstEffect.value(QStringLiteral("Fire")));
        } else if (hasEffect && effect == kAdvancedEffect) {
            software = true;
            applyAdvancedLayers(application, firstEffect);
        } else {
            mergeIntoLastBasic(led);
        }
    }
    if (mPrismelEffectsManager) {
        if (software)
            mPrismelEffectsManager->startEffects();
        else if (mPrismelEffectsManager->effectRunning())
            mPrismelEffectsManager->stopEffects();
    }

    if (hasEffectList) {
        {
            std::lock_guard guard(_lock);
            _lastBasicRGBSetting.insert(QLatin1String(kLEDEffectList), effectList);
        }
        const QVariantMap lighting {{QLatin1String(kLighting), leds}, {QLatin1String(kLEDEffectList), effectList}};
        perform(QStringLiteral("processLEDEffectList:"), application.standard(lighting), application.platform);
        applyCustomKeys(application, leds, effectList);
        if (mAutoSyncEnabled) {
            QVariantMap autoSync;
            for (const QVariant &entry : leds) {
                const QVariantMap led = entry.toMap();
                const qint64 effect = led.value(QLatin1String(kEffect), -1).toLongLong();
                if (!contains(kAutoSyncEffects, effect))
                    continue;
                const QString effectKey = QString::number(effect);
                const QVariantMap single {{QLatin1String(kLighting), QVariantList {led}},
                                          {QLatin1String(kLEDEffectList), effectList}};
                QVariantList arrays = autoSync.value(effectKey).toList();
                arrays.append(QVariant(application.standard(single)));
                autoSync.insert(effectKey, arrays);
                if (!application.autoSyncEffects.contains(QVariant(effect)))
                    application.autoSyncEffects.append(effect);
            }
            std::lock_guard guard(_lock);
            _autoSyncData = autoSync;
        }
    } else {
        perform(operation, application.standard(leds), application.platform);
    }
}

void QvDeviceSettingsController::applyCustomKeys(const Application &application, const QVariantList &leds,
                                                 const QVariantMap &effectList)
{
    bool custom = false;
    for (const QVariant &entry : leds)
        custom = custom || entry.toMap().value(QLatin1String(kEffect), -1).toLongLong() == 7;
    if (!custom)
        return;
    for (const QVariant &zone : effectList) {
        const QVariantMap customEntry = zone.toMap().value(QStringLiteral("Custom")).toMap();
        if (!customEntry.contains(QStringLiteral("KeyList")))
            continue;
        if (mDeviceCustomRGBLEDController && (application.platform == 0x2561 || application.platform == 0x2562)) {
            mDeviceCustomRGBLEDController->resetRGBMatrixCache();
            mDeviceCustomRGBLEDController->setRGBMatrix(
                QVariantList {customEntry.value(QStringLiteral("KeyList")),
                              QvSettingArguments::deviceValue(application.device), application.directions});
        }
        return;
    }
}

void QvDeviceSettingsController::applyAdvancedLayers(const Application &application, const QVariantMap &firstEffect)
{
    if (!mProfileMacroController)
        return;
    const QVariant order = firstEffect.value(QStringLiteral("AdvanceRGB")).toMap().value(QStringLiteral("AdvanceRGBLayers"));
    QString profileID = application.settings.value(QLatin1String(kProfileID)).toString();
    if (!application.settings.contains(QLatin1String(kProfileID)))
        profileID = mProfileMacroController->getActiveProfileUUID().toString();
    const QVariant stored = mProfileMacroController->rgbLayersFromProfile(profileID);
    if (!stored.isValid() || !order.isValid())
        return;
    QVariantMap byUUID;
    for (const QVariant &layer : stored.toList()) {
        const QVariantMap entry = layer.toMap();
        if (entry.contains(QLatin1String(kUUID)))
            byUUID.insert(entry.value(QLatin1String(kUUID)).toString(), entry);
    }
    QVariantList layers;
    QStringList uuids;
    for (const QVariant &id : order.toList()) {
        const QString uuid = id.toString();
        uuids.append(uuid);
        const auto found = byUUID.constFind(uuid);
        if (found != byUUID.cend())
            layers.append(*found);
        else
            (void)mProfileMacroController->deleteRGBLayerWithId(uuid, profileID);
    }
    if (mPrismelEffectsManager && mPrismelEffectsManager->getLayerSettings() != layers) {
        mPrismelEffectsManager->setMultipleLayerSettings(layers);
        mPrismelEffectsManager->setLayers(uuids);
    }
}

void QvDeviceSettingsController::mergeIntoLastBasic(const QVariantMap &led)
{
    std::lock_guard guard(_lock);
    QVariantList stored = _lastBasicRGBSetting.value(QLatin1String(kLighting)).toList();
    bool matched = false;
    const QVariant ledID = led.value(QLatin1String(kLEDID));
    for (QVariant &entry : stored) {
        QVariantMap existing = entry.toMap();
        if (!existing.contains(QLatin1String(kLEDID)) || !ledID.isValid()
            || existing.value(QLatin1String(kLEDID)).toLongLong() != ledID.toLongLong())
            continue;
        for (auto it = led.cbegin(); it != led.cend(); ++it)
            existing.insert(it.key(), it.value());
        entry = existing;
        matched = true;
    }
    if (!matched)
        stored.append(led);
    _lastBasicRGBSetting.insert(QLatin1String(kLighting), stored);
}

void QvDeviceSettingsController::finishAutoSync(const Application &application)
{
    if (!mAutoSyncEnabled)
        return;
    AutoSyncState &state = autoSyncState();
    std::lock_guard guard(state.lock);
    state.effectsByProduct.erase(application.device->productID());
    if (!application.autoSyncEffects.isEmpty())
        state.effectsByProduct[application.device->productID()] = application.autoSyncEffects;
}
