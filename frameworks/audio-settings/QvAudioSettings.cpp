#include "frameworks/audio-settings/QvAudioSettings.h"

#include "frameworks/audio-settings/kit/NahimicSettingsDeviceDatabase.h"

#include <cstring>

namespace {

constexpr quint32 kDeviceCountSetting = 216;
constexpr quint32 kDeviceIdSetting = 217;
constexpr quint32 kEQFirstBand = 68;
constexpr quint32 kEQBands = 10;

template <typename T>
void put(T *out, double value)
{
    if (out)
        *out = T(value);
}

} // namespace

QvAudioSettings::QvAudioSettings() : _settings(std::make_unique<CNhSetServer>()) {}

QvAudioSettings::~QvAudioSettings() = default;

quint8 QvAudioSettings::registerPrefix(const QString &prefix)
{
    return _settings->RegisterWithPrefix(prefix) == CNhSetServer::kNhOK ? 0 : kRegisterFailed;
}

quint8 QvAudioSettings::unregister()
{
    return quint8(_settings->Unregister());
}

void QvAudioSettings::setsettingspath(const QString &folder)
{
    _settings->SetSettingsPath(folder);
}

quint32 QvAudioSettings::getBoolSettingCurrentValue(quint32 number, bool *currentValue) const
{
    if (currentValue)
        *currentValue = _settings->value(number) != 0;
    return 0;
}

quint32 QvAudioSettings::getLongSettingCurrentValue(quint32 number, qint32 *currentValue) const
{
    put(currentValue, _settings->value(number));
    return 0;
}

quint32 QvAudioSettings::getFloatSettingCurrentValue(quint32 number, float *currentValue) const
{
    put(currentValue, _settings->value(number));
    return 0;
}

quint32 QvAudioSettings::getBoolSettingDefaultValue(quint32 number, bool *defaultValue) const
{
    const NhSettingTraits *traits = findNhSetting(number);
    if (defaultValue)
        *defaultValue = traits && traits->defaultValue != 0;
    return 0;
}

quint32 QvAudioSettings::getLongSettingDefaultValueMinValueMaxValue(quint32 number, qint32 *defaultValue,
                                                                    qint32 *minValue, qint32 *maxValue) const
{
    const NhSettingTraits *traits = findNhSetting(number);
    put(defaultValue, traits ? traits->defaultValue : 0);
    put(minValue, traits ? traits->minValue : 0);
    put(maxValue, traits ? traits->maxValue : 0);
    return 0;
}

quint32 QvAudioSettings::getFloatSettingDefaultValueMinValueMaxValue(quint32 number, float *defaultValue,
                                                                     float *minValue, float *maxValue) const
{
    const NhSettingTraits *traits = findNhSetting(number);
    put(defaultValue, traits ? traits->defaultValue : 0);
    put(minValue, traits ? traits->minValue : 0);
    put(maxValue, traits ? traits->maxValue : 0);
    return 0;
}

quint32 QvAudioSettings::setBoolSettingWithvalue(quint32 number, quint8 value)
{
    return _settings->setValue(number, value != 0 ? 1 : 0);
}

quint32 QvAudioSettings::setLongSettingWithValue(quint32 number, qint32 value)
{
    return _settings->setValue(number, value);
}

quint32 QvAudioSettings::setFloatSettingWithValue(quint32 number, float value)
{
    return _settings->setValue(number, double(value));
}

qint32 QvAudioSettings::deviceCount() const
{
    qint32 count = 0;
    return getLongSettingCurrentValue(kDeviceCountSetting, &count) == 0 ? count : 0;
}

quint32 QvAudioSettings::setNahimicDeviceId(quint32 deviceId)
{
    return _settings->setValue(kDeviceIdSetting, double(deviceId));
}

std::optional<QString> QvAudioSettings::deviceCodeName(quint32 index) const
{
    const qint32 count = deviceCount();
    if (count <= 0 || index >= quint32(count) || index >= NahimicSettings::DeviceDatabase::GetDeviceCount())
        return std::nullopt;
    const NahimicSettingsDevice &entry = NahimicSettings::DeviceDatabase::GetNahimicSettingsDevices()[index];
    return QString::fromUtf8(entry.codeName, qsizetype(strnlen(entry.codeName, sizeof entry.codeName)));
}

quint32 QvAudioSettings::setNahimicState(quint8 state) { return setBoolSettingWithvalue(11, state); }
quint32 QvAudioSettings::setVirtualSurroundState(quint8 state) { return setBoolSettingWithvalue(95, state); }
quint32 QvAudioSettings::setReverbState(quint8 state) { return setBoolSettingWithvalue(98, state); }
quint32 QvAudioSettings::setEQState(quint8 state) { return setBoolSettingWithvalue(14, state); }
quint32 QvAudioSettings::setClarityState(quint8 state) { return setBoolSettingWithvalue(58, state); }
quint32 QvAudioSettings::setCompressorState(quint8 state) { return setBoolSettingWithvalue(27, state); }
quint32 QvAudioSettings::setVolumeBoostState(quint8 state) { return setBoolSettingWithvalue(13, state); }
quint32 QvAudioSettings::setBassBoostState(quint8 state) { return setBoolSettingWithvalue(37, state); }
quint32 QvAudioSettings::setAmbiantNRState(quint8 state) { return setBoolSettingWithvalue(16, state); }
quint32 QvAudioSettings::setNoiseGateState(quint8 state) { return setBoolSettingWithvalue(15, state); }

quint32 QvAudioSettings::setFrontGain(float gain)
{
    (void)setFloatSettingWithValue(50, gain);
    return setFloatSettingWithValue(51, gain);
}

quint32 QvAudioSettings::setSideGain(float gain)
{
    (void)setFloatSettingWithValue(54, gain);
    return setFloatSettingWithValue(55, gain);
}

quint32 QvAudioSettings::setBackGain(float gain)
{
    (void)setFloatSettingWithValue(56, gain);
    return setFloatSettingWithValue(57, gain);
}

quint32 QvAudioSettings::setCenterGain(float gain) { return setFloatSettingWithValue(52, gain); }
quint32 QvAudioSettings::setSubwooferGain(float gain) { return setFloatSettingWithValue(53, gain); }
quint32 QvAudioSettings::setReverbGainDB(float gain) { return setFloatSettingWithValue(101, gain); }
quint32 QvAudioSettings::setReverbLevel(float level) { return setFloatSettingWithValue(101, level); }

quint32 QvAudioSettings::setEQGainInBand(float gain, quint32 band)
{
    if (band < kEQBands)
        (void)setFloatSettingWithValue(kEQFirstBand + band, gain);
    return 0;
}

quint32 QvAudioSettings::setClarityVoiceLevel(float level) { return setFloatSettingWithValue(59, level); }
quint32 QvAudioSettings::setClarityPresenceLevel(float level) { return setFloatSettingWithValue(60, level); }
quint32 QvAudioSettings::setCompressorLevel(float level) { return setFloatSettingWithValue(28, level); }
quint32 QvAudioSettings::setVolumeBoostGainDB(float gain) { return setFloatSettingWithValue(63, gain); }
quint32 QvAudioSettings::setBassBoostLevel(float level) { return setFloatSettingWithValue(38, level); }
quint32 QvAudioSettings::setChannelPositionFrontLeft(float degrees) { return setFloatSettingWithValue(114, degrees); }
quint32 QvAudioSettings::setChannelPositionFrontRight(float degrees) { return setFloatSettingWithValue(115, degrees); }
quint32 QvAudioSettings::setChannelPositionCenter(float degrees) { return setFloatSettingWithValue(116, degrees); }
quint32 QvAudioSettings::setChannelPositionRearLeft(float degrees) { return setFloatSettingWithValue(118, degrees); }
quint32 QvAudioSettings::setChannelPositionRearRight(float degrees) { return setFloatSettingWithValue(119, degrees); }
quint32 QvAudioSettings::setChannelPositionSideLeft(float degrees) { return setFloatSettingWithValue(120, degrees); }
quint32 QvAudioSettings::setChannelPositionSideRight(float degrees) { return setFloatSettingWithValue(121, degrees); }
quint32 QvAudioSettings::setAmbiantNRLevel(float level) { return setFloatSettingWithValue(79, level); }
quint32 QvAudioSettings::setNoiseGateThresholdDB(float threshold) { return setFloatSettingWithValue(78, threshold); }
