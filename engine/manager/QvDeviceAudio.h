#pragma once
// The audio functions a headset or microphone performs itself: side tone,
// smart voice pick-up, equaliser presets and bass level, as commands of
// the headset platforms (0xC100 to 0xC400) and of platform 0x4000; the
// answer of the smart voice pick-up query goes to the configurator's
// device plug-in. Threads as every feature controller (QvFeatureController);
// the side-tone fields are atomic because replies and settings meet here.

#include "engine/manager/QvFeatureController.h"

#include <atomic>

class QvProfileMacroFacade;

class QvDeviceAudio final : public QvFeatureController
{
public:
    static constexpr char kReplyName[] = "CommandReplyDeviceMic";
    static constexpr quint16 kPlatformC100 = 0xC100;
    static constexpr quint16 kPlatformC200 = 0xC200;
    static constexpr quint16 kPlatformC300 = 0xC300;
    static constexpr quint16 kPlatformC400 = 0xC400;
    static constexpr quint16 kPlatform4000 = 0x4000;
    static constexpr quint16 kSideToneCommand = 0xF105;
    static constexpr quint16 kSmartVoiceSetCommand = 0x3103;
    static constexpr quint16 kSmartVoiceGetCommand = 0x3203;
    static constexpr quint8 kEQClass = 8;
    static constexpr quint16 kEQPresetCommand = 0x0802;
    static constexpr quint16 kBassLevelCommand = 0x0807;
    static constexpr int kSmartVoiceMessageID = 1;
    // Pause between setting smart voice pick-up and reading it back.
    static constexpr int kSmartVoiceQueryDelayMs = 5;

    // initWithPID:
    QvDeviceAudio(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue);
    ~QvDeviceAudio() override;

    [[nodiscard]] bool respondsToOperation(const QString &operation) const override;
    bool performOperation(const QString &operation, const QVariant &argument) override;

    // Accessors.
    [[nodiscard]] QvProfileMacroFacade *profileController() const { return _profileController; }
    void setProfileController(QvProfileMacroFacade *controller) { _profileController = controller; }
    [[nodiscard]] qint64 minSideToneGain() const { return _minSideToneGain; }
    void setMinSideToneGain(qint64 gain) { _minSideToneGain = gain; }
    [[nodiscard]] qint64 maxSideToneGain() const { return _maxSideToneGain; }
    void setMaxSideToneGain(qint64 gain) { _maxSideToneGain = gain; }
    [[nodiscard]] bool micSideToneEnabled() const { return _micSideToneEnabled; }
    void setMicSideToneEnabled(bool enabled) { _micSideToneEnabled = enabled; }

    // Setting handlers.
    void MicSideToneGain(const QVariant &argument);
    void MicSideToneGainEnabled(const QVariant &argument);
    void MicSmartVoicePickUpEnabled(const QVariant &argument);
    void EQPreset(const QVariant &argument);
    void BassLevel(const QVariant &argument);
    void EQSelectedPresetName(const QVariant &argument);

    // Commands.
    void setMicSideToneGain(qint64 gain, QvDeviceInterface *device, quint16 platform);
    void setMicSmartVoicePickUpEnabled(bool enabled, QvDeviceInterface *device, quint16 platform);
    void getMicSmartVoicePickUpFromDevice(QvDeviceInterface *device, quint16 platform);
    void setEQPresets(qint64 preset, QvDeviceInterface *device, quint16 platform);
    void setBassLevel(qint64 level, QvDeviceInterface *device, quint16 platform);

    // "Default" 0, "Game" 1, "Music" 2, "Movie" 3, "Treble" 4, anything
    // else 0; without regard to case.
    [[nodiscard]] static qint64 presetNumber(const QString &name);

    void commandReplyReceived(const qv::Notification &notification) override;

private:
    // The setter operation of the settings controller ("setMicSideToneEnabled:").
    void setMicSideToneEnabledOperation(const QVariant &argument);
    // A boolean of the active profile of the device's manager.
    [[nodiscard]] static bool activeProfileFlag(QvDeviceInterface *device, const QString &key);

    static const Operation<QvDeviceAudio> kOperations[];

    QvProfileMacroFacade *_profileController = nullptr; // not owned
    std::atomic<qint64> _minSideToneGain {0};
    std::atomic<qint64> _maxSideToneGain {0};
    std::atomic<bool> _micSideToneEnabled {false};
};
