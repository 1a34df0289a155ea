// The settings controller's sensitivity-only application, read-back
// dispatch, on-board profile and macro requests, lighting list helpers and
// the software-driven basic effects (ripple, fire, starlight).
#include "engine/core/QvDeviceInterface.h"
#include "engine/devices/QvDevice.h"
#include "engine/manager/QvAudioSystemSettings.h"
#include "engine/manager/QvDeviceCustomRGBLED.h"
#include "engine/manager/QvMicSystemSettings.h"
#include "engine/manager/QvDeviceMacro.h"
#include "engine/manager/QvDeviceProfiles.h"
#include "engine/manager/QvDeviceSettingsApplication.h"
#include "engine/manager/QvDeviceSettingsController.h"
#include "engine/manager/QvLightingCompositor.h"
#include "engine/manager/QvSettingArguments.h"

#include <cmath>
#include <optional>

namespace {

constexpr quint16 kFallbackPlatform = 0x2500;
constexpr quint16 kOnBoardPlatform = 0x2560;
constexpr quint16 kClassBrightnessPlatforms[] = {0x4000, 0x4001, 0x4050, 0x4051, 0x4052};
constexpr qint64 kGameLogoLED = 18;

constexpr char kColors[] = "Colors";
constexpr char kGroups[] = "groups";
constexpr char kGroupColors[] = "colors";
constexpr char kUUID[] = "uuid";

// What each basic effect's layer is called.
struct BasicLayer
{
    const char *uuid;
    const char *effect;
};
constexpr BasicLayer kRippleLayer {"ripplebasicabcde", "RIPPLE"};
constexpr BasicLayer kFireLayer {"firebasicabcde", "FIRE"};
constexpr BasicLayer kStarlightLayer {"starlightbasicabcde", "STARLIGHT"};

quint16 platformOf(const QVariantMap &directions)
{
    const auto found = directions.constFind(QLatin1String(QvFeatureController::kPlatformUsed));
    return found == directions.cend() ? kFallbackPlatform : quint16(found->toLongLong());
}

quint16 platformOf(const QvDeviceInterface *device)
{
    return device ? platformOf(device->commandDirections()) : kFallbackPlatform;
}

// {"Red", "Green", "Blue"} fractions to the layer's 0-255 components.
QVariantMap layerColor(const QVariant &color)
{
    const QVariantMap fractions = color.toMap();
    QVariantMap result;
    for (const auto &[from, to] : {std::pair {"Red", "red"}, std::pair {"Green", "green"}, std::pair {"Blue", "blue"}})
        result.insert(QLatin1String(to), int(std::ceil(fractions.value(QLatin1String(from), 0.0).toDouble() * 255.0)));
    return result;
}

QVariantList layerColors(const QVariantList &colors)
{
    QVariantList result;
    for (const QVariant &color : colors)
        result.append(layerColor(color));
    return result;
}

bool isNil(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

QVariantList colorsOf(const QVariant &description)
{
    return description.toMap().value(QLatin1String(kColors)).toList();
}

// The later key of each pair wins.
void copyStarlightTiming(const QVariantMap &description, QVariantMap &group)
{
    for (const auto &[key, to] : {std::pair {"Duration", "duration"}, std::pair {"duration", "duration"},
                                  std::pair {"IsRandomColor", "random"}, std::pair {"random", "random"}}) {
        if (description.contains(QLatin1String(key)))
            group.insert(QLatin1String(to), description.value(QLatin1String(key)));
    }
}

} // namespace

// Sensitivity-only application.

void QvDeviceSettingsController::applyAcceleration(const Application &application)
{
    const QString acceleration = QStringLiteral("Acceleration");
    const QVariant device = QvSettingArguments::deviceValue(application.device);
    if (application.remaining.contains(acceleration)) {
        performOnSlot(Button, QStringLiteral("setMasterAccel:toDevice:"),
                      QVariantList {application.remaining.value(acceleration).toDouble(), device});
        return;
    }
    // Without a value the switch alone decides: off gives the system's
    // default, on leaves the acceleration as it is.
    const QString on = QStringLiteral("AccelerationOn");
    if (application.remaining.contains(on))
        performOnSlot(Button, QStringLiteral("AccelerationOn:"), application.standard(application.remaining.value(on)));
}

bool QvDeviceSettingsController::applyPointerKey(Application &application, const QString &key)
{
    if (key == QLatin1String(kDPIX) || key == QLatin1String(kDPIY)) {
        applyDPI(application, key);
        return true;
    }
    if (key == QLatin1String("Acceleration") || key == QLatin1String("AccelerationOn")) {
        applyAcceleration(application);
        return true;
    }
    return false;
}

void QvDeviceSettingsController::dispatchSensitivityKey(Application &application, const QString &key,
                                                        const QVariant &value)
{
    const QString operation = key + QLatin1Char(':');
    const auto handOn = [&](const QVariant &argument) {
        for (const Slot slot : {APM, Button, Key}) {
            if (performOnSlot(slot, operation, argument))
                return;
        }
    };
    if (applyPointerKey(application, key))
        return;
    const QVariantMap &settings = application.settings;
    const QVariant device = QvSettingArguments::deviceValue(application.device);
    if (key == QLatin1String("CalibrationHeight")) {
        // The calibration array needs all three values.
        if (!settings.contains(QStringLiteral("CalibrationMargin")) || !settings.contains(QStringLiteral("LiftDetection")))
            return;
        const QVariantList calibration {value, settings.value(QStringLiteral("CalibrationMargin")),
                                        settings.value(QStringLiteral("LiftDetection"))};
        handOn(QVariantList {calibration, device, 0, application.directions, 0, 0});
        return;
    }
    if (key == QLatin1String("Stages")) {
        if (!settings.contains(QStringLiteral("StageValue")))
            return;
        handOn(QVariantList {value, device, 0, application.directions, settings.value(QStringLiteral("StageValue")),
                             application.classID});
        return;
    }
    if (key == QLatin1String("OutputVolume") || key == QLatin1String("InputVolume")) {
        handOn(QVariantList {value, device});
        return;
    }
    if (key == QLatin1String("SamplingRate") || key == QLatin1String("BitRate")) {
        // A format needs both values.
        const double samplingRate = settings.value(QStringLiteral("SamplingRate")).toDouble();
        const qint64 bitRate = settings.value(QStringLiteral("BitRate")).toLongLong();
        if (mDeviceMicSettings && samplingRate > 0.0 && bitRate > 0)
            mDeviceMicSettings->setInputSamplingRate(std::round(1000.0 * samplingRate), quint32(bitRate));
        return;
    }
    if (key == QLatin1String(kLighting)) {
        handOn(QVariant());
        return;
    }
    if (key == QLatin1String("EnableSleepOnIdleTime")) {
        const QString sleep = QStringLiteral("SleepOnIdleTime");
        QString sleepOperation = sleep + QLatin1Char(':');
        for (const Slot slot : {APM, Button, Key}) {
            if (performOnSlot(slot, sleepOperation, application.standard(0)))
                return;
        }
        return;
    }
    handOn(application.standard(value));
}

int QvDeviceSettingsController::setDeviceDPISettings(const QVariantMap &settings, int classID,
                                                     QvDeviceInterface *device)
{
    if (!device || !device->isDeviceAttached())
        return 0;
    const QVariantMap directions = device->commandDirections();
    const quint16 platform = quint16(directions.value(QLatin1String(QvFeatureController::kPlatformUsed)).toLongLong());
    const QVariant deviceItem = QvSettingArguments::deviceValue(device);
    if (platform == kPlatform2000) {
        const QString acceleration = QStringLiteral("Acceleration");
        if (settings.contains(acceleration))
            performOnSlot(Button, QStringLiteral("setMasterAccel:toDevice:"),
                          QVariantList {settings.value(acceleration).toDouble(), deviceItem});
        const QString turnOff = QStringLiteral("TurnOffLEDWithDisplay");
        if (settings.contains(turnOff))
            performOnSlot(LED, turnOff + QLatin1Char(':'), QVariantList {settings.value(turnOff), deviceItem});
        return setPlatform2000DeviceSettings(settings, device);
    }
    if (platform == kPlatform1000)
        return setPlatform1000DeviceSettings(settings, device);

    Application application;
    application.device = device;
    application.settings = settings;
    application.directions = directions;
    application.platform = platform;
    application.classID = classID;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        const QString &key = it.key();
        if (!_defaultProfile.contains(key) && key != QLatin1String(kIsDeviceWired)
            && key != QLatin1String(kNeedToUpdateDevice))
            continue;
        if (key == QLatin1String(kDPIX) || key == QLatin1String(kDPIY)) {
            qint64 dpi = it.value().toLongLong();
            if (dpi < _minDPIValue)
                dpi = _defaultProfile.value(key).toLongLong();
            application.sensitivity.insert(key, dpi);
        } else if (key == QLatin1String(kIsDeviceWired) || key == QLatin1String(kNeedToUpdateDevice)) {
            application.sensitivity.insert(key, it.value());
        } else {
            application.remaining.insert(key, it.value());
        }
    }

    bool handed = false;
    for (const QVariantMap *group : {&application.sensitivity, &application.remaining}) {
        const QVariantMap keys = *group;
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            const QString &key = it.key();
            if (key == QLatin1String("EnableSleepOnIdleTime") && keys.contains(QStringLiteral("SleepOnIdleTime")))
                continue;
            dispatchSensitivityKey(application, key, it.value());
            handed = true;
        }
    }
    return handed ? 0 : -1;
}

int QvDeviceSettingsController::getDeviceSettings(const QVariantMap &settings, int classID, QvDeviceInterface *device)
{
    if (settings.isEmpty())
        return -1;
    if (!device)
        return 0;
    const QVariantMap directions = device->commandDirections();
    const QVariantList argument = QvSettingArguments::standard(0, device, directions, classID, true);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        const QString operation = it.key() + QLatin1Char(':');
        for (const Slot slot : {APM, Button, Key, LED, DeviceAudio}) {
            QvFeatureController *target = _controllers[slot].get();
            if (target && target->respondsToOperation(operation)) {
                target->performOperation(operation, argument);
                break;
            }
        }
    }
    return 0;
}

// Lighting list helpers.

int QvDeviceSettingsController::setDeviceBrightnessSettings(const QVariantMap &settings, int, QvDeviceInterface *device)
{
    const quint16 platform = platformOf(device);
    const bool classBrightness = std::find(std::begin(kClassBrightnessPlatforms), std::end(kClassBrightnessPlatforms),
                                           platform) != std::end(kClassBrightnessPlatforms);
    const QVariant deviceItem = QvSettingArguments::deviceValue(device);
    for (const QVariant &entry : settings.value(QLatin1String(kLighting)).toList()) {
        const QVariantMap led = entry.toMap();
        const QString brightnessKey = QStringLiteral("Brightness");
        if (!led.contains(brightnessKey))
            continue;
        const QVariant brightness = led.value(brightnessKey);
        const QVariant ledID = led.value(QStringLiteral("LEDID"));
        if (classBrightness)
            performOnSlot(LED, QStringLiteral("setPrismelClassBrightness:withLEDID:toDevice:"),
                          QVariantList {brightness, ledID, deviceItem});
        else
            performOnSlot(LED, QStringLiteral("setLED:brightness:toDevice:usingPlatform:"),
                          QVariantList {int(ledID.toLongLong() & 0xFF), brightness, deviceItem, platform});
    }
    return 0;
}

int QvDeviceSettingsController::setGameLogoStatus(const QVariantMap &settings, int, QvDeviceInterface *device)
{
    for (const QVariant &entry : settings.value(QLatin1String(kLighting)).toList()) {
        const QVariantMap led = entry.toMap();
        if (led.value(QStringLiteral("LEDID")).toLongLong() != kGameLogoLED)
            continue;
        performOnSlot(LED, QStringLiteral("setLED:status:toDevice:usingPlatform:"),
                      QVariantList {int(kGameLogoLED), led.value(QStringLiteral("Enabled")).toInt(),
                                    QvSettingArguments::deviceValue(device), platformOf(device)});
        break;
    }
    return 0;
}

void QvDeviceSettingsController::setCustomRGBKeys(const QVariant &keys, QvDeviceInterface *device)
{
    if (isNil(keys) || !device || !mDeviceCustomRGBLEDController || !device->isDeviceAttached())
        return;
    const QVariantMap directions = device->commandDirections();
    const quint16 platform = platformOf(directions);
    if (platform != 0x2561 && platform != 0x2562)
        return;
    mDeviceCustomRGBLEDController->setRGBForKeys(
        QVariantList {keys, QvSettingArguments::deviceValue(device), directions});
}

void QvDeviceSettingsController::executeDPIRequestToDeviceUsingDevice(QvDeviceInterface *device, int x, int y,
                                                                      int maxDPI, bool driverShouldHandle)
{
    if (auto *qvDevice = dynamic_cast<QvDevice *>(device))
        (void)qvDevice->setDPIToDriverWithXRes(x, y, maxDPI, driverShouldHandle);
}

// On-board macros and profiles.

int QvDeviceSettingsController::getDeviceMacroDetails(const QVariantList &arguments)
{
    QvDeviceInterface *device = QvSettingArguments::deviceFrom(arguments.value(0));
    const quint16 macroID = quint16(arguments.value(2).toLongLong());
    QvDeviceMacro *macro = mDeviceMacroController.get();
    if (!macro || !device)
        return -1;
    switch (arguments.value(1).toInt()) {
    case 5: macro->getMacroCount(device); break;
    case 6: macro->getMacroName(device, macroID); break;
    case 7: macro->getMacroData(device, macroID); break;
    case 9: macro->getMacroIDs(device); break;
    case 11: macro->getMacroStorage(device); break;
    default: break;
    }
    return -1;
}

int QvDeviceSettingsController::setDeviceMacroDetails(const QVariantList &arguments)
{
    QvDeviceInterface *device = QvSettingArguments::deviceFrom(arguments.value(0));
    const quint16 macroID = quint16(arguments.value(2).toLongLong());
    QvDeviceMacro *macro = mDeviceMacroController.get();
    if (!macro || !device)
        return -1;
    switch (arguments.value(1).toInt()) {
    case 0: macro->addNewMacro(device, macroID); break;
    case 1: macro->setMacroName(device, macroID, arguments.value(3).toString()); break;
    case 2: macro->deleteMacro(device, macroID); break;
    case 4: macro->getMacroName(device, macroID); break;
    case 8: macro->setMacroData(device, macroID, arguments.value(3).toList()); break;
    default: break;
    }
    return -1;
}

int QvDeviceSettingsController::getAllProfilesFromDevice(QvDeviceInterface *device)
{
    mDeviceProfilesController->getNumberOfProfilesFromDevice(device, platformOf(device));
    return 0;
}

int QvDeviceSettingsController::getProfileIdListsFromDevice(QvDeviceInterface *device)
{
    mDeviceProfilesController->getProfileIDListFromDevice(device, platformOf(device));
    return 0;
}

int QvDeviceSettingsController::getActiveProfileFromDevice(QvDeviceInterface *device)
{
    mDeviceProfilesController->getActiveProfileIDFromDevice(device, platformOf(device));
    return 0;
}

int QvDeviceSettingsController::getProfileNameBasedOnProfileID(const QVariantList &profileIDs, quint16,
                                                               QvDeviceInterface *device)
{
    const quint16 platform = platformOf(device);
    for (const QVariant &id : profileIDs)
        mDeviceProfilesController->getProfileNamesUsingProfileID(id.toInt(), device, platform);
    return 0;
}

int QvDeviceSettingsController::setAddNewProfileToDevice(QvDeviceInterface *device, int profileID)
{
    mDeviceProfilesController->setNewProfilesWithProfileID(profileID, device, platformOf(device));
    return 0;
}

int QvDeviceSettingsController::setDeleteProfileToDevice(QvDeviceInterface *device, int profileID)
{
    mDeviceProfilesController->deleteProfileWithProfileID(profileID, device, kOnBoardPlatform);
    return 0;
}

int QvDeviceSettingsController::setActiveProfileToDevice(QvDeviceInterface *device, int profileID)
{
    mDeviceProfilesController->setActiveProfileID(profileID, device, kOnBoardPlatform);
    return 0;
}

int QvDeviceSettingsController::setProfileNameToDevice(QvDeviceInterface *device, int profileID, const QString &name)
{
    mDeviceProfilesController->setProfileNameOnProfileID(profileID, name, device, platformOf(device));
    return 0;
}

// Basic software effects.

QVariantMap QvDeviceSettingsController::basicLayerKeys(qint64 rows, qint64 columns)
{
    QVariantMap keys;
    for (qint64 row = 0; row < rows; ++row) {
        for (qint64 column = 0; column < columns; ++column) {
            keys.insert(QString::number(row * 100 + column),
                        QVariantMap {{QStringLiteral("row"), row},
                                     {QStringLiteral("column"), column},
                                     {QStringLiteral("groupid"), 0}});
        }
    }
    return keys;
}

void QvDeviceSettingsController::handOverBasicLayer(const QVariantMap &layer, bool layersFirst)
{
    if (!mPrismelEffectsManager)
        return;
    const QString uuid = layer.value(QLatin1String(kUUID)).toString();
    if (layersFirst)
        mPrismelEffectsManager->setLayers({uuid});
    mPrismelEffectsManager->setLayerSettings(layer, uuid);
    if (!layersFirst)
        mPrismelEffectsManager->setLayers({uuid});
}

namespace {

QVariantMap basicLayer(const BasicLayer &kind, const QVariantMap &group, qint64 rows, qint64 columns)
{
    return {{QLatin1String(kUUID), QLatin1String(kind.uuid)},
            {QStringLiteral("effect"), QLatin1String(kind.effect)},
            {QStringLiteral("enabled"), true},
            {QStringLiteral("layerKeys"), QvDeviceSettingsController::basicLayerKeys(rows, columns)},
            {QLatin1String(kGroups), QVariantMap {{QStringLiteral("0"), group}}}};
}

QVariantMap templateGroup(const QVariant &layerTemplate)
{
    return layerTemplate.toMap().value(QLatin1String(kGroups)).toMap().value(QStringLiteral("0")).toMap();
}

// The template with every group passed through adapt.
template <typename Adapt>
QVariantMap adaptedTemplate(const QVariant &layerTemplate, Adapt adapt)
{
    QVariantMap layer = layerTemplate.toMap();
    QVariantMap groups = layer.value(QLatin1String(kGroups)).toMap();
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QVariantMap group = it.value().toMap();
        adapt(group);
        it.value() = group;
    }
    layer.insert(QLatin1String(kGroups), groups);
    return layer;
}

// The template with the description's colours in every group, and with
// the starlight timing when asked; nothing when the template, the
// description or its colours are missing.
std::optional<QVariantMap> recolouredTemplate(const QVariant &layerTemplate, const QVariant &description,
                                              bool withStarlightTiming)
{
    const QVariantList colors = colorsOf(description);
    if (isNil(layerTemplate) || isNil(description) || colors.isEmpty())
        return std::nullopt;
    const QVariantList converted = layerColors(colors);
    const QVariantMap values = description.toMap();
    return adaptedTemplate(layerTemplate, [&](QVariantMap &group) {
        group.insert(QLatin1String(kGroupColors), converted);
        if (withStarlightTiming)
            copyStarlightTiming(values, group);
    });
}

} // namespace

void QvDeviceSettingsController::setPrismelEffectRippleBasicDefault(const QVariant &description)
{
    QVariantMap group {{QStringLiteral("width"), 2},
                       {QStringLiteral("speed"), 25},
                       {QStringLiteral("trigger"), QStringLiteral("ONKEYPRESS")},
                       {QStringLiteral("endOption"), QStringLiteral("AFTER")},
                       {QStringLiteral("endAfterRepeats"), 1}};
    const QVariantList colors = colorsOf(description);
    if (!colors.isEmpty())
        group.insert(QLatin1String(kGroupColors), QVariantList {layerColor(colors.first())});
    handOverBasicLayer(basicLayer(kRippleLayer, group, _prismelMatrixMaxRow, _prismelMatrixMaxColumn), false);
}

void QvDeviceSettingsController::setPrismelEffectFireBasicDefault(const QVariant &description)
{
    QVariantMap group;
    const QVariantList colors = colorsOf(description);
    if (!colors.isEmpty()) {
        group.insert(QLatin1String(kGroupColors), layerColors(colors));
    } else {
        const QVariantMap fromTemplate = templateGroup(_basicFireEffect);
        if (fromTemplate.contains(QLatin1String(kGroupColors)))
            group.insert(QLatin1String(kGroupColors), fromTemplate.value(QLatin1String(kGroupColors)));
    }
    handOverBasicLayer(basicLayer(kFireLayer, group, _prismelMatrixMaxRow, _prismelMatrixMaxColumn), false);
}

void QvDeviceSettingsController::setPrismelEffectStarlightBasicDefault(const QVariant &description)
{
    QVariantMap group;
    const QVariantList colors = colorsOf(description);
    if (!colors.isEmpty()) {
        group.insert(QLatin1String(kGroupColors), layerColors(colors));
        copyStarlightTiming(description.toMap(), group);
    } else {
        const QVariantMap fromTemplate = templateGroup(_basicStarLightEffect);
        for (const char *key : {"colors", "duration", "random"}) {
            if (fromTemplate.contains(QLatin1String(key)))
                group.insert(QLatin1String(key), fromTemplate.value(QLatin1String(key)));
        }
    }
    handOverBasicLayer(basicLayer(kStarlightLayer, group, _prismelMatrixMaxRow, _prismelMatrixMaxColumn), true);
}

void QvDeviceSettingsController::setPrismelEffectRippleBasic(const QVariant &description)
{
    if (isNil(_basicRippleEffect) || isNil(description)) {
        setPrismelEffectRippleBasicDefault(description);
        return;
    }
    const QVariantList colors = colorsOf(description);
    handOverBasicLayer(adaptedTemplate(_basicRippleEffect,
                                       [&colors](QVariantMap &group) {
                                           if (!colors.isEmpty())
                                               group.insert(QLatin1String(kGroupColors),
                                                            QVariantList {layerColor(colors.first())});
                                       }),
                       false);
}

void QvDeviceSettingsController::setPrismelEffectFireBasic(const QVariant &description)
{
    if (const std::optional<QVariantMap> layer = recolouredTemplate(_basicFireEffect, description, false))
        handOverBasicLayer(*layer, false);
    else
        setPrismelEffectFireBasicDefault(description);
}

void QvDeviceSettingsController::setPrismelEffectStarlightBasic(const QVariant &description)
{
    if (const std::optional<QVariantMap> layer = recolouredTemplate(_basicStarLightEffect, description, true))
        handOverBasicLayer(*layer, true);
    else
        setPrismelEffectStarlightBasicDefault(description);
}

// Headset audio pass-throughs.

void QvDeviceSettingsController::startAutoAdjustMicLevel()
{
    if (auto *audio = dynamic_cast<QvAudioSystemSettings *>(_controllers[AudioSystemSettings].get()))
        audio->StartAutoAdjustMicLevel();
}

void QvDeviceSettingsController::stopAutoAdjustMicLevel()
{
    if (auto *audio = dynamic_cast<QvAudioSystemSettings *>(_controllers[AudioSystemSettings].get()))
        audio->StopAutoAdjustMicLevel();
}

void QvDeviceSettingsController::setNahimicState(const QVariant &state)
{
    if (auto *audio = dynamic_cast<QvAudioSystemSettings *>(_controllers[AudioSystemSettings].get()))
        audio->SetNahimicState(state);
}
