#pragma once
// The system's audio devices as the engine sees them: devices found by id
// and name, the default input and output, each scope's volume (0.0 to 1.0)
// and mute, the streams of a device with their physical format, and
// listeners for changes. PulseAudioSystem talks to the sound server
// (PulseAudio or PipeWire); FakeAudioSystem serves tests. Implementations
// are thread-safe; listeners run on the implementation's notification
// thread; a listener may add or remove listeners.

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace qv::audio {

using ObjectId = quint32;
// The system object, owner of the device list.
inline constexpr ObjectId kSystemObject = 1;
inline constexpr ObjectId kNoObject = 0;

enum class Scope { Global, Output, Input };
enum class Property { Devices, Name, Volume, Mute, Streams, PhysicalFormat };
// The properties under their usual names.
inline constexpr Property kAudioHardwarePropertyDevices = Property::Devices;
inline constexpr Property kAudioObjectPropertyName = Property::Name;
inline constexpr Property kAudioHardwareServiceDeviceProperty_VirtualMasterVolume = Property::Volume;
inline constexpr Property kAudioDevicePropertyMute = Property::Mute;
inline constexpr Property kAudioDevicePropertyStreams = Property::Streams;
inline constexpr Property kAudioStreamPropertyPhysicalFormat = Property::PhysicalFormat;

// Linear PCM, and its flags: signed integer, packed.
inline constexpr quint32 kAudioFormatLinearPCM = 0x6C70636D; // 'lpcm'
inline constexpr quint32 kFormatFlagIsSignedInteger = 4;
inline constexpr quint32 kFormatFlagIsPacked = 8;

struct StreamFormat
{
    double sampleRate = 0.0;
    quint32 formatID = 0;
    quint32 formatFlags = 0;
    quint32 bytesPerPacket = 0;
    quint32 framesPerPacket = 0;
    quint32 bytesPerFrame = 0;
    quint32 channelsPerFrame = 0;
    quint32 bitsPerChannel = 0;
    quint32 reserved = 0;

    friend bool operator==(const StreamFormat &, const StreamFormat &) = default;
};

class AudioSystem
{
public:
    using ListenerId = quint64;
    // The object and the property and scope that changed.
    using Listener = std::function<void(ObjectId object, Property property, Scope scope)>;

    virtual ~AudioSystem() = default;

    // Every device id, in the system's order; nothing on failure.
    [[nodiscard]] virtual std::optional<QList<ObjectId>> deviceIds() const = 0;
    [[nodiscard]] virtual std::optional<QString> deviceName(ObjectId device) const = 0;
    // The default device of the input or the output scope.
    [[nodiscard]] virtual std::optional<ObjectId> defaultDevice(Scope scope) const = 0;

    [[nodiscard]] virtual bool hasProperty(ObjectId object, Property property, Scope scope) const = 0;
    [[nodiscard]] virtual std::optional<float> volume(ObjectId device, Scope scope) const = 0;
    [[nodiscard]] virtual bool setVolume(ObjectId device, Scope scope, float volume) = 0;
    [[nodiscard]] virtual std::optional<bool> mute(ObjectId device, Scope scope) const = 0;
    [[nodiscard]] virtual bool setMute(ObjectId device, Scope scope, bool mute) = 0;

    // Input and output streams alike.
    [[nodiscard]] virtual std::optional<QList<ObjectId>> streams(ObjectId device) const = 0;
    // Input or Output; nothing for an unknown stream.
    [[nodiscard]] virtual std::optional<Scope> streamDirection(ObjectId stream) const = 0;
    [[nodiscard]] virtual std::optional<StreamFormat> physicalFormat(ObjectId stream) const = 0;
    [[nodiscard]] virtual bool setPhysicalFormat(ObjectId stream, const StreamFormat &format) = 0;

    // A listener of one property of one object in one scope (Devices on
    // kSystemObject). 0 when it cannot be added.
    [[nodiscard]] virtual ListenerId addListener(ObjectId object, Property property, Scope scope,
                                                 Listener listener) = 0;
    // After this returns the listener is called no more.
    virtual void removeListener(ListenerId id) = 0;
};

// The default-device operations of the microphone and mute keys; each does
// nothing when the device lacks the property. Steps of 1/24 (0.041667),
// clamped to 0.0 to 1.0.
inline constexpr double kMicVolumeStep = 0.041667;
bool stepDefaultInputVolume(AudioSystem &system, bool up);
bool toggleDefaultInputMute(AudioSystem &system);
// Both muted: unmute both; otherwise mute both (input first).
bool toggleDefaultInputAndOutputMute(AudioSystem &system);

} // namespace qv::audio
