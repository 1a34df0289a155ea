// Settings for the key-assignment runtime, the lighting change tests and
// the logo brightness.
#include "engine/devices/QvDevice.h"

#include "engine/devices/QvDeviceProtocol.h"
#include "engine/devices/QvOTFInterfaceProtocol.h"
#include "engine/manager/QvDeviceManager.h"

#include <QVariantList>

#include <algorithm>
#include <optional>

namespace {

constexpr char kMacros[] = "Macros";
constexpr char kProfiles[] = "Profiles";
constexpr char kDeviceSettings[] = "DeviceSettings";
constexpr char kActiveProfile[] = "ActiveProfile";
constexpr char kProfileID[] = "ProfileID";
constexpr char kDeviceSettingsDictionary[] = "DeviceSettingsDictionary";
constexpr char kLEDEffectList[] = "LEDEffectList";
constexpr char kLighting[] = "Lighting";
constexpr char kLEDID[] = "LEDID";
constexpr char kEnabled[] = "Enabled";
constexpr char kBrightness[] = "Brightness";
constexpr int kGameLogoLED = 18;
constexpr int kBrightnessStepSize = 5;
constexpr int kMaxBrightness = 100;
constexpr quint8 kSaturatingLayoutBit = 0x80;

QVariant value(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key));
}

std::optional<bool> gameLogoEnabled(const QVariantList &lighting)
{
    for (const QVariant &entry : lighting) {
        const QVariantMap led = entry.toMap();
        if (value(led, kLEDID).toInt() == kGameLogoLED)
            return value(led, kEnabled).toBool();
    }
    return std::nullopt;
}

int firstBrightness(const QVariantList &lighting)
{
    return value(lighting.first().toMap(), kBrightness).toInt();
}

} // namespace

void QvDevice::giveSettingsToProcessor(const QVariantMap &settings) const
{
    if (!_otfProcessor)
        return;
    _otfProcessor->setMacros(value(settings, kMacros).toList());
    _otfProcessor->setProfiles(value(settings, kProfiles).toList());
    _otfProcessor->setSettings(value(settings, kDeviceSettings).toMap());
}

void QvDevice::setDefaultSetting(const QVariant &settings)
{
    if (settings.typeId() != QMetaType::QVariantMap)
        return;
    std::lock_guard guard(_lock);
    _defsettings = settings.toMap();
}

void QvDevice::newSettings(const QVariant &settings)
{
    if (settings.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap copy = settings.toMap();
    {
        std::lock_guard guard(_lock);
        _settings = copy;
    }
    giveSettingsToProcessor(copy);
}

void QvDevice::newMacros(const QVariant &macros)
{
    if (!macros.isValid())
        return;
    {
        std::lock_guard guard(_lock);
        _settings.insert(QLatin1String(kMacros), macros);
    }
    if (_otfProcessor)
        _otfProcessor->setMacros(macros.toList());
}

void QvDevice::newProfiles(const QVariant &profiles)
{
    if (!profiles.isValid())
        return;
    {
        std::lock_guard guard(_lock);
        _settings.insert(QLatin1String(kProfiles), profiles);
    }
    if (_otfProcessor)
        _otfProcessor->setProfiles(profiles.toList());
}

void QvDevice::newDeviceSetting(const QVariant &deviceSettings)
{
    if (!deviceSettings.isValid())
        return;
    {
        std::lock_guard guard(_lock);
        _settings.insert(QLatin1String(kDeviceSettings), deviceSettings);
    }
    if (_otfProcessor)
        _otfProcessor->setSettings(deviceSettings.toMap());
}

QVariantMap QvDevice::settings() const
{
    std::lock_guard guard(_lock);
    return _settings;
}

QVariantMap QvDevice::defsettings() const
{
    std::lock_guard guard(_lock);
    return _defsettings;
}

void QvDevice::set_defsettings(const QVariantMap &settings)
{
    std::lock_guard guard(_lock);
    _defsettings = settings;
}

void QvDevice::switchToDefaultSetting(bool useDefaults)
{
    QVariantMap current;
    QVariantMap defaults;
    {
        std::lock_guard guard(_lock);
        current = _settings;
        defaults = _defsettings;
    }
    if (!useDefaults) {
        if (!current.isEmpty())
            giveSettingsToProcessor(current);
        return;
    }

    // The default profile stands in for the active one, under its id.
    QVariantMap working = current;
    const QVariantMap currentDevice = value(current, kDeviceSettings).toMap();
    const QVariantMap defaultDevice = value(defaults, kDeviceSettings).toMap();
    const QVariantList currentProfiles = value(current, kProfiles).toList();
    const QVariantList defaultProfiles = value(defaults, kProfiles).toList();
    if (currentDevice.contains(QLatin1String(kActiveProfile)) && defaultDevice.contains(QLatin1String(kActiveProfile))
        && value(current, kProfiles).isValid() && !defaultProfiles.isEmpty()) {
        const QVariant activeId = value(currentDevice, kActiveProfile);
        QVariantMap stand = defaultProfiles.first().toMap();
        stand.insert(QLatin1String(kProfileID), activeId);
        QVariantList profiles = currentProfiles;
        const auto active = std::find_if(profiles.begin(), profiles.end(), [&activeId](const QVariant &p) {
            return value(p.toMap(), kProfileID) == activeId;
        });
        if (active != profiles.end())
            *active = stand;
        working.insert(QLatin1String(kProfiles), profiles);
        working.insert(QLatin1String(kDeviceSettings), currentDevice);
    }
    if (!defaults.isEmpty())
        giveSettingsToProcessor(working);
}

bool QvDevice::hasGameLogoChanged(const QVariantMap &newSettings)
{
    const QVariantMap requested = value(newSettings, kDeviceSettingsDictionary).toMap();
    if (requested.contains(QLatin1String(kLEDEffectList)))
        return false;
    const QVariantList currentLighting = value(getUpdatedProfile(), kLighting).toList();
    const QVariantList newLighting = value(requested, kLighting).toList();
    if (currentLighting.isEmpty() || newLighting.isEmpty())
        return false;
    const std::optional<bool> before = gameLogoEnabled(currentLighting);
    const std::optional<bool> after = gameLogoEnabled(newLighting);
    return before && after && *before != *after;
}

bool QvDevice::hasBrightnessUpdates(const QVariantMap &newSettings)
{
    const QVariantMap requested = value(newSettings, kDeviceSettingsDictionary).toMap();
    if (requested.contains(QLatin1String(kLEDEffectList)))
        return false;
    QVariantMap profile = getUpdatedProfile();
    QvDeviceManager *owner = parent();
    if (profile.isEmpty() && owner)
        profile = owner->manageProfiles(1).toMap();
    const QVariantList currentLighting = value(profile, kLighting).toList();
    const QVariantList newLighting = value(requested, kLighting).toList();
    if (currentLighting.isEmpty() || newLighting.isEmpty())
        return false;
    return firstBrightness(currentLighting) != firstBrightness(newLighting);
}

qint32 QvDevice::logoBrightness() const
{
    std::lock_guard guard(_lock);
    return _logoBrightness;
}

void QvDevice::setLogoBrightness(qint32 brightness)
{
    const QvDeviceManager *owner = parent();
    const bool singleKey = owner && owner->deviceBrightnessSingleKey();
    std::lock_guard guard(_lock);
    _logoBrightness = brightness;
    if (singleKey && _getStepFromBrightness) {
        const auto step = std::find(kBrightnessSteps.begin(), kBrightnessSteps.end(), brightness);
        _brightnessStep = step == kBrightnessSteps.end() ? -1 : qint32(step - kBrightnessSteps.begin());
    }
    _getStepFromBrightness = true;
}

void QvDevice::deviceBrightnessUp(bool up)
{
    const QvDeviceManager *owner = parent();
    const std::optional<int> minimum = _otfplugin ? _otfplugin->getMinBrightnessValue() : std::nullopt;
    const int stepSize = up ? kBrightnessStepSize : -kBrightnessStepSize;
    if (owner && owner->deviceBrightnessSingleKey()) {
        const bool saturate = (owner->layout() & kSaturatingLayoutBit) != 0;
        const int steps = int(kBrightnessSteps.size());
        std::lock_guard guard(_lock);
        int step = std::max(0, _brightnessStep + (up ? 1 : -1));
        if (!saturate)
            step %= steps;
        else if (step == steps)
            step = steps - 1;
        _brightnessStep = step;
        _logoBrightness = kBrightnessSteps[std::size_t(step)];
        _getStepFromBrightness = false;
    } else {
        const int low = minimum.value_or(0);
        std::lock_guard guard(_lock);
        if ((!up && _logoBrightness == low) || (up && _logoBrightness == kMaxBrightness))
            return;
        _logoBrightness = std::clamp(_logoBrightness + stepSize, low, std::max(low, kMaxBrightness));
    }
    if (_delegate)
        _delegate->deviceBrightnessUp(up);
}
