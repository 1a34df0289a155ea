#pragma once
// The engine's way to the headsets' surround, equaliser and microphone
// processing: owns one settings server of the audio settings kit, forwards
// reads and writes of numbered settings to it, and names the settings the
// engine changes. Results are the kit's (0 success). Call order:
// setsettingspath, registerPrefix, then reads and writes; unregister
// before the object goes.

#include "frameworks/audio-settings/kit/CNhSetServer.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

#if defined(QV_AUDIO_SETTINGS_LIBRARY)
#define QV_AUDIO_SETTINGS_EXPORT Q_DECL_EXPORT
#else
#define QV_AUDIO_SETTINGS_EXPORT Q_DECL_IMPORT
#endif

class QV_AUDIO_SETTINGS_EXPORT QvAudioSettings
{
public:
    static constexpr quint8 kRegisterFailed = 13;

    QvAudioSettings();
    ~QvAudioSettings();
    QvAudioSettings(const QvAudioSettings &) = delete;
    QvAudioSettings &operator=(const QvAudioSettings &) = delete;

    [[nodiscard]] CNhSetServer &settings() const { return *_settings; }

    // 0, or 13 when the settings server cannot be registered under the
    // prefix (the setters then change only the local values).
    [[nodiscard]] quint8 registerPrefix(const QString &prefix);
    [[nodiscard]] quint8 unregister();
    void setsettingspath(const QString &folder);

    // Reads answer 0; unknown numbers read 0.
    quint32 getBoolSettingCurrentValue(quint32 number, bool *currentValue) const;
    quint32 getLongSettingCurrentValue(quint32 number, qint32 *currentValue) const;
    quint32 getFloatSettingCurrentValue(quint32 number, float *currentValue) const;
    quint32 getBoolSettingDefaultValue(quint32 number, bool *defaultValue) const;
    quint32 getLongSettingDefaultValueMinValueMaxValue(quint32 number, qint32 *defaultValue, qint32 *minValue,
                                                       qint32 *maxValue) const;
    quint32 getFloatSettingDefaultValueMinValueMaxValue(quint32 number, float *defaultValue, float *minValue,
                                                        float *maxValue) const;

    [[nodiscard]] quint32 setBoolSettingWithvalue(quint32 number, quint8 value);
    [[nodiscard]] quint32 setLongSettingWithValue(quint32 number, qint32 value);
    [[nodiscard]] quint32 setFloatSettingWithValue(quint32 number, float value);

    // 0 when the kit reports a failure.
    [[nodiscard]] qint32 deviceCount() const;
    [[nodiscard]] quint32 setNahimicDeviceId(quint32 deviceId);
    // None for an index at or past the device count.
    [[nodiscard]] std::optional<QString> deviceCodeName(quint32 index) const;

    quint32 setNahimicState(quint8 state);
    quint32 setVirtualSurroundState(quint8 state);
    quint32 setReverbState(quint8 state);
    quint32 setEQState(quint8 state);
    quint32 setClarityState(quint8 state);
    quint32 setCompressorState(quint8 state);
    quint32 setVolumeBoostState(quint8 state);
    quint32 setBassBoostState(quint8 state);
    quint32 setAmbiantNRState(quint8 state);
    quint32 setNoiseGateState(quint8 state);

    quint32 setFrontGain(float gain);
    quint32 setSideGain(float gain);
    quint32 setBackGain(float gain);
    quint32 setCenterGain(float gain);
    quint32 setSubwooferGain(float gain);
    quint32 setReverbGainDB(float gain);
    quint32 setReverbLevel(float level);
    // Bands 0 to 9; answers 0 and writes nothing for a band above 9.
    quint32 setEQGainInBand(float gain, quint32 band);
    quint32 setClarityVoiceLevel(float level);
    quint32 setClarityPresenceLevel(float level);
    quint32 setCompressorLevel(float level);
    quint32 setVolumeBoostGainDB(float gain);
    quint32 setBassBoostLevel(float level);
    quint32 setChannelPositionFrontLeft(float degrees);
    quint32 setChannelPositionFrontRight(float degrees);
    quint32 setChannelPositionCenter(float degrees);
    quint32 setChannelPositionRearLeft(float degrees);
    quint32 setChannelPositionRearRight(float degrees);
    quint32 setChannelPositionSideLeft(float degrees);
    quint32 setChannelPositionSideRight(float degrees);
    quint32 setAmbiantNRLevel(float level);
    quint32 setNoiseGateThresholdDB(float threshold);

private:
    std::unique_ptr<CNhSetServer> _settings;
};
