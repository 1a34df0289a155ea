#pragma once
// A headset's audio settings that live on the computer: the surround,
// equaliser, bass, normalisation, clarity, noise gate, noise reduction and
// speaker-position settings of the audio settings framework, and the
// system's volume and microphone mute of this headset's audio devices. It
// watches those devices for volume changes made elsewhere and the
// headset's mute button (and, on 0xC100, its status reports), stores each
// change into the active profile and pushes it (58) to the configurator.
//
// Threads: setting handlers on the thread that applies settings; volume
// listeners on the audio system's notification thread; HID values on the
// thread that created the instance. The microphone state (_micMuted,
// _currentMicVolume) is read and changed only under _micLock, held across
// each whole operation so that a decision and its writes stay together.

#include "engine/manager/QvFeatureController.h"

#include "platform/audio/AudioSystem.h"
#include "platform/hid/HidInputMonitor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QvAudioSettings;
class QvProfileMacroFacade;

class QvAudioSystemSettings final : public QvFeatureController
{
public:
    // Never posted: this controller queues no commands.
    static constexpr char kReplyName[] = "CommandReplyAudioSystemSettings";
    static constexpr char kDefaultSettingsPath[] = "/Library/Audio/Plug-Ins/HAL/QuorvikDulmar7.1Audio.plugin/Contents/";
    static constexpr char kDefaultPrefix[] = "qvkaudio";
    static constexpr char kAudioNotificationKey[] = "AudioNotificationKey";
    static constexpr qint32 kSettingsChangedPush = 58;
    static constexpr quint16 kPlatformC000 = 0xC000;
    static constexpr quint16 kPlatformC100 = 0xC100;
    static constexpr quint16 kPlatformC300 = 0xC300;
    static constexpr quint16 kPlatformC400 = 0xC400;
    static constexpr quint32 kUsagePageTelephony = 0x0B;
    static constexpr quint32 kUsagePhoneMute = 0x2F;
    static constexpr quint8 kLinkStatusReport = 100;
    static constexpr quint8 kMicKeysReport = 101;
    static constexpr quint32 kMicVolumeStep = 4;
    // Framework settings whose ranges are read at creation.
    static constexpr quint32 kBassBoostLevel = 38;
    static constexpr quint32 kCompressorLevel = 28;
    static constexpr quint32 kClarityPresenceLevel = 60;
    static constexpr quint32 kClarityVoiceLevel = 59;
    static constexpr quint32 kCaptureNormLevel = 80;
    static constexpr quint32 kNoiseGateThreshold = 78;
    static constexpr quint32 kAmbientNRLevel = 79;
    static constexpr quint32 kMicNormalizationState = 20;

    struct Services
    {
        std::shared_ptr<qv::audio::AudioSystem> audioSystem;
        std::unique_ptr<qv::hid::HidInputMonitor> hidMonitor;
        quint16 vendorID = 0;
        // sendToPortNamed:data:withId:
        std::function<void(const QString &portName, const QByteArray &data, qint32 messageId)> sendToPort;
    };

    // initWithPID:andProductName:andProductPrefix:andSettingsPath:
    QvAudioSystemSettings(quint16 pid, const QString &productName, const QString &productPrefix,
                          const QString &settingsPath, Services services);
    ~QvAudioSystemSettings() override;

    [[nodiscard]] bool respondsToOperation(const QString &operation) const override;
    bool performOperation(const QString &operation, const QVariant &argument) override;

    // Accessors.
    [[nodiscard]] QvProfileMacroFacade *profileController() const { return _profileController; }
    void setProfileController(QvProfileMacroFacade *controller) { _profileController = controller; }
    [[nodiscard]] quint16 protocolVersion() const { return _protocolVersion; }
    void setProtocolVersion(quint16 version) { _protocolVersion = version; }
    [[nodiscard]] QvAudioSettings *audioSettings() const { return _audioSettings.get(); }
    [[nodiscard]] quint32 micMuted() const;
    [[nodiscard]] quint32 currentMicVolume() const;
    [[nodiscard]] bool monitoring() const { return _monitoring; }

    // Setting handlers: element 0 of the argument array is the value.
    void SurroundMode(const QVariant &argument);
    void OutputVolume(const QVariant &argument);
    void InputVolume(const QVariant &argument);
    void BassBoostEnabled(const QVariant &argument);
    void BassValue(const QVariant &argument);
    void SoundNormalizationEnabled(const QVariant &argument);
    void SoundNormalizationValue(const QVariant &argument);
    void VoiceClarityEnabled(const QVariant &argument);
    void PresenceLevelValue(const QVariant &argument);
    void VolumeLevel(const QVariant &argument);
    void MuteMic(const QVariant &argument);
    void MicVolumeNormalizationEnabled(const QVariant &argument);
    void MicVolumeNormalization(const QVariant &argument);
    void NoiseGateVolume(const QVariant &argument);
    void AmbientNoiseReductionEnabled(const QVariant &argument);
    void AmbientNoiseReduction(const QVariant &argument);
    void EQSelectedPresetName(const QVariant &argument);
    void Calibration(const QVariant &argument);
    void SetNahimicState(const QVariant &argument);

    // The microphone level meter; nothing is set up, so both do nothing.
    void StartAutoAdjustMicLevel() {}
    void StopAutoAdjustMicLevel() {}

    // The headset's audio devices: their names carry the maker's name and
    // this product's name.
    [[nodiscard]] QList<qv::audio::ObjectId> _getMatchingAudioDevices() const;
    void _setVolume(quint32 volume, qv::audio::Scope scope);
    void _mute(bool mute, qv::audio::Scope scope);
    void _armAudioSystemVolumePropertyListener();
    void _disarmAudioSystemVolumePropertyListener();
    void _armAudioDevicesPropertyListener();
    void _disarmAudioDevicesPropertyListener();
    void _handleAudioPropertyChange(qv::audio::Property property, qv::audio::Scope scope, qv::audio::ObjectId object);
    void _startMonitoringHID();
    void _stopMonitoringHID();
    void _handleHIDValue(quint32 usagePage, quint32 usage, qint64 value);
    void _handleHIDReport(quint8 reportID, QByteArrayView report);

private:
    struct Range
    {
        float minimum = 0.0f;
        float maximum = 0.0f;
    };

    void _allocAndInitAudioSettings(const QString &prefix, const QString &settingsPath);
    void _initSettingsCharacteristics();
    [[nodiscard]] Range range(quint32 setting) const;
    // m x |v| / 100 with m the range's maximum for v >= 0, else its minimum.
    [[nodiscard]] static float scaled(qint64 value, Range range);
    // Stores the changes into the active profile and pushes them; nothing
    // without an active profile.
    void storeAndPush(QVariantMap changes);
    [[nodiscard]] QVariant activeProfileID() const;
    void applyVolume(quint32 volume, qv::audio::Scope scope);
    void applyMute(bool mute, qv::audio::Scope scope);

    static const Operation<QvAudioSystemSettings> kOperations[];

    const QString _productName;
    const QString _productPrefix;
    const QString _settingsPath;
    std::atomic<quint16> _protocolVersion {kPlatformC000};
    QvProfileMacroFacade *_profileController = nullptr; // not owned
    std::unique_ptr<QvAudioSettings> _audioSettings;
    Services _services;

    mutable std::recursive_mutex _micLock;
    quint32 _micMuted = 0;
    quint32 _currentMicVolume = 0;

    QMap<quint32, Range> _ranges;

    std::mutex _listenerLock;
    QMap<QPair<qv::audio::ObjectId, int>, qv::audio::AudioSystem::ListenerId> _volumeListeners;
    qv::audio::AudioSystem::ListenerId _devicesListener = 0;

    std::atomic<bool> _monitoring {false};
};
