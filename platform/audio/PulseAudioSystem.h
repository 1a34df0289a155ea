#pragma once
// The sound server (PulseAudio, or PipeWire through its PulseAudio
// service) as an audio system: every sink is a device with an output
// scope, every source that is not a sink's monitor a device with an input
// scope; each device has one stream, itself, whose format is the server's
// sample spec (the server sets formats itself, so writes are refused).
// Calls block until the server answers; listeners run on a serial queue of
// their own. connect() gives nothing when no server runs.

#include "platform/audio/AudioSystem.h"

#include <QMap>

#include <memory>
#include <mutex>

struct pa_threaded_mainloop;
struct pa_context;

namespace qv {
class SerialQueue;
}

namespace qv::audio {

class PulseAudioSystem final : public AudioSystem
{
public:
    // Nothing, with the reason in *error when given, when the server cannot
    // be reached.
    [[nodiscard]] static std::unique_ptr<PulseAudioSystem> connect(QString *error = nullptr);
    ~PulseAudioSystem() override;
    PulseAudioSystem(const PulseAudioSystem &) = delete;
    PulseAudioSystem &operator=(const PulseAudioSystem &) = delete;

    std::optional<QList<ObjectId>> deviceIds() const override;
    std::optional<QString> deviceName(ObjectId device) const override;
    std::optional<ObjectId> defaultDevice(Scope scope) const override;
    bool hasProperty(ObjectId object, Property property, Scope scope) const override;
    std::optional<float> volume(ObjectId device, Scope scope) const override;
    bool setVolume(ObjectId device, Scope scope, float volume) override;
    std::optional<bool> mute(ObjectId device, Scope scope) const override;
    bool setMute(ObjectId device, Scope scope, bool mute) override;
    std::optional<QList<ObjectId>> streams(ObjectId device) const override;
    std::optional<Scope> streamDirection(ObjectId stream) const override;
    std::optional<StreamFormat> physicalFormat(ObjectId stream) const override;
    bool setPhysicalFormat(ObjectId stream, const StreamFormat &format) override;
    ListenerId addListener(ObjectId object, Property property, Scope scope, Listener listener) override;
    void removeListener(ListenerId id) override;

    // Ids of the server's sink and source indexes.
    [[nodiscard]] static ObjectId sinkObject(quint32 index) { return (index << 1) + 2; }
    [[nodiscard]] static ObjectId sourceObject(quint32 index) { return (index << 1) + 3; }

    struct DeviceInfo;
    struct Registration;
    // Server events, on the server's thread.
    void serverEvent(int facilityAndType, quint32 index);
    void deviceInfoArrived(const DeviceInfo &info);

private:
    PulseAudioSystem();
    [[nodiscard]] std::optional<DeviceInfo> info(ObjectId device) const;
    void dispatch(ObjectId object, Property property, Scope scope);

    pa_threaded_mainloop *_loop = nullptr;
    pa_context *_context = nullptr;
    std::unique_ptr<SerialQueue> _notifications;

    mutable std::mutex _lock; // listeners and the last known states
    QMap<ListenerId, std::shared_ptr<Registration>> _listeners;
    QMap<ObjectId, std::pair<float, bool>> _lastStates;
    ListenerId _nextListener = 1;
};

} // namespace qv::audio
