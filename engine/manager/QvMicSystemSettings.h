#pragma once
// Sets the sampling rate and sample size of a USB microphone's audio input
// in the system, and reports every change of that format, whoever made it,
// into the active profile and to the configurator (58). Only the input
// streams of the device named exactly as the microphone's input are
// written and watched.
//
// Threads: format changes on the thread that applies settings; listener
// calls on the audio system's notification thread. The device and stream
// fields are guarded by _lock.

#include "platform/audio/AudioSystem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QvProfileMacroFacade;

class QvMicSystemSettings
{
public:
    static constexpr qint32 kSettingsChangedPush = 58;
    static constexpr quint32 kChannels = 2;
    static constexpr quint32 kFormatFlags = qv::audio::kFormatFlagIsSignedInteger | qv::audio::kFormatFlagIsPacked;

    using SendToPort = std::function<void(const QString &portName, const QByteArray &data, qint32 messageId)>;

    // initWithPid:andInputName: nothing when the name is missing.
    [[nodiscard]] static std::unique_ptr<QvMicSystemSettings>
    initWithPid(quint16 pid, const QString &inputName, std::shared_ptr<qv::audio::AudioSystem> audioSystem,
                SendToPort sendToPort);
    ~QvMicSystemSettings();
    QvMicSystemSettings(const QvMicSystemSettings &) = delete;
    QvMicSystemSettings &operator=(const QvMicSystemSettings &) = delete;

    [[nodiscard]] QvProfileMacroFacade *profileController() const { return _profileController; }
    void setProfileController(QvProfileMacroFacade *controller) { _profileController = controller; }
    [[nodiscard]] qv::audio::ObjectId inputDeviceId() const;
    [[nodiscard]] QList<qv::audio::ObjectId> inputStreams() const;

    // Finds the device named _inputName; the later of equal names wins.
    void getDeviceIds();
    void setInputSamplingRate(double rate, quint32 bitsPerChannel);
    void addInputListeners();
    void removeInputListeners();
    void handleInputStreamCallback(qv::audio::ObjectId stream);

    // The format written for a rate and a sample size.
    [[nodiscard]] static qv::audio::StreamFormat streamFormat(double rate, quint32 bitsPerChannel);

private:
    QvMicSystemSettings(quint16 pid, const QString &inputName, std::shared_ptr<qv::audio::AudioSystem> audioSystem,
                        SendToPort sendToPort);

    const quint16 _pid;
    const QString _inputName;
    std::shared_ptr<qv::audio::AudioSystem> _audioSystem;
    SendToPort _sendToPort;
    QvProfileMacroFacade *_profileController = nullptr; // not owned

    mutable std::mutex _lock;
    qv::audio::ObjectId _inputDeviceId = qv::audio::kNoObject;
    QList<qv::audio::ObjectId> _inputStreams;
    QList<qv::audio::AudioSystem::ListenerId> _listeners;
};
