#include "platform/audio/PulseAudioSystem.h"

#include "platform/foundation/SerialQueue.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace qv::audio {

struct PulseAudioSystem::DeviceInfo
{
    ObjectId id = kNoObject;
    bool input = false;
    bool monitor = false;
    QString name;
    pa_cvolume volume {};
    bool mute = false;
    pa_sample_spec spec {};
};

struct PulseAudioSystem::Registration
{
    ObjectId object;
    Property property;
    Scope scope;
    Listener listener;
    std::recursive_mutex callLock; // held while the listener runs
    bool active = true;
};

namespace {

// Holds the server thread's lock for one call.
class LoopLock
{
public:
    explicit LoopLock(pa_threaded_mainloop *loop) : _loop(loop) { pa_threaded_mainloop_lock(_loop); }
    ~LoopLock() { pa_threaded_mainloop_unlock(_loop); }
    LoopLock(const LoopLock &) = delete;
    LoopLock &operator=(const LoopLock &) = delete;

private:
    pa_threaded_mainloop *_loop;
};

// Collects the answers of one request.
struct Request
{
    pa_threaded_mainloop *loop = nullptr;
    QList<PulseAudioSystem::DeviceInfo> devices;
    QString defaultSink;
    QString defaultSource;
    bool failed = false;
};

// Waits for an operation under the loop's lock; false when it could not start.
bool finish(pa_threaded_mainloop *loop, pa_operation *operation)
{
    if (!operation)
        return false;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        pa_threaded_mainloop_wait(loop);
    pa_operation_unref(operation);
    return true;
}

float average(const pa_cvolume &volume)
{
    return float(double(pa_cvolume_avg(&volume)) / double(PA_VOLUME_NORM));
}

quint32 bitsOf(pa_sample_format_t format)
{
    switch (format) {
    case PA_SAMPLE_U8:
    case PA_SAMPLE_ALAW:
    case PA_SAMPLE_ULAW:
        return 8;
    case PA_SAMPLE_S16LE:
    case PA_SAMPLE_S16BE:
        return 16;
    case PA_SAMPLE_S24LE:
    case PA_SAMPLE_S24BE:
    case PA_SAMPLE_S24_32LE:
    case PA_SAMPLE_S24_32BE:
        return 24;
    default:
        return 32;
    }
}

// The id, direction, volume and mute of a sink or source.
template <class Info>
PulseAudioSystem::DeviceInfo levelsOf(const Info &info)
{
    constexpr bool source = std::is_same_v<Info, pa_source_info>;
    PulseAudioSystem::DeviceInfo device;
    device.id = source ? PulseAudioSystem::sourceObject(info.index) : PulseAudioSystem::sinkObject(info.index);
    device.input = source;
    device.volume = info.volume;
    device.mute = info.mute != 0;
    return device;
}

// A sink or source list answer: each entry into the request; the list's end
// wakes the caller.
template <class Info>
void collect(const Info *info, int eol, void *data)
{
    auto *request = static_cast<Request *>(data);
    if (eol < 0)
        request->failed = true;
    if (info) {
        PulseAudioSystem::DeviceInfo device = levelsOf(*info);
        if constexpr (std::is_same_v<Info, pa_source_info>)
            device.monitor = info->monitor_of_sink != PA_INVALID_INDEX;
        device.name = QString::fromUtf8(info->description ? info->description : info->name);
        device.spec = info->sample_spec;
        request->devices.append(device);
    }
    if (eol != 0)
        pa_threaded_mainloop_signal(request->loop, 0);
}

void onSink(pa_context *, const pa_sink_info *info, int eol, void *data)
{
    collect(info, eol, data);
}

void onSource(pa_context *, const pa_source_info *info, int eol, void *data)
{
    collect(info, eol, data);
}

void onServer(pa_context *, const pa_server_info *info, void *data)
{
    auto *request = static_cast<Request *>(data);
    if (info) {
        request->defaultSink = QString::fromUtf8(info->default_sink_name ? info->default_sink_name : "");
        request->defaultSource = QString::fromUtf8(info->default_source_name ? info->default_source_name : "");
    } else {
        request->failed = true;
    }
    pa_threaded_mainloop_signal(request->loop, 0);
}

void onSuccess(pa_context *, int success, void *data)
{
    auto *request = static_cast<Request *>(data);
    request->failed = success == 0;
    pa_threaded_mainloop_signal(request->loop, 0);
}

void onState(pa_context *, void *loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0);
}

void onEvent(pa_context *, pa_subscription_event_type_t type, uint32_t index, void *data)
{
    static_cast<PulseAudioSystem *>(data)->serverEvent(int(type), index);
}

// Event-time reads: hand the state on without blocking the server thread.
template <class Info>
void handOn(const Info *info, int eol, void *data)
{
    if (info && eol == 0)
        static_cast<PulseAudioSystem *>(data)->deviceInfoArrived(levelsOf(*info));
}

void onChangedSink(pa_context *, const pa_sink_info *info, int eol, void *data)
{
    handOn(info, eol, data);
}

void onChangedSource(pa_context *, const pa_source_info *info, int eol, void *data)
{
    handOn(info, eol, data);
}

bool isSink(ObjectId id) { return id >= 2 && (id & 1) == 0; }
bool isSource(ObjectId id) { return id >= 3 && (id & 1) == 1; }
quint32 indexOf(ObjectId id) { return (id - 2) >> 1; }

} // namespace

PulseAudioSystem::PulseAudioSystem() = default;

std::unique_ptr<PulseAudioSystem> PulseAudioSystem::connect(QString *error)
{
    std::unique_ptr<PulseAudioSystem> system(new PulseAudioSystem);
    auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return std::unique_ptr<PulseAudioSystem>();
    };
    system->_loop = pa_threaded_mainloop_new();
    if (!system->_loop)
        return fail(QStringLiteral("no main loop"));
    system->_context = pa_context_new(pa_threaded_mainloop_get_api(system->_loop), "Quorvik engine");
    if (!system->_context)
        return fail(QStringLiteral("no context"));
    pa_context_set_state_callback(system->_context, onState, system->_loop);
    if (pa_context_connect(system->_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return fail(QString::fromUtf8(pa_strerror(pa_context_errno(system->_context))));
    {
        LoopLock lock(system->_loop);
        if (pa_threaded_mainloop_start(system->_loop) < 0)
            return fail(QStringLiteral("the main loop does not start"));
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(system->_context);
            if (state == PA_CONTEXT_READY)
                break;
            if (!PA_CONTEXT_IS_GOOD(state))
                return fail(QString::fromUtf8(pa_strerror(pa_context_errno(system->_context))));
            pa_threaded_mainloop_wait(system->_loop);
        }
        system->_notifications = std::make_unique<SerialQueue>(QStringLiteral("audio system notifications"));
        pa_context_set_subscribe_callback(system->_context, onEvent, system.get());
        pa_operation *subscription = pa_context_subscribe(
            system->_context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE),
            nullptr, nullptr);
        if (subscription)
            pa_operation_unref(subscription);
    }
    return system;
}

PulseAudioSystem::~PulseAudioSystem()
{
    if (_loop) {
        {
            LoopLock lock(_loop);
            if (_context) {
                pa_context_set_subscribe_callback(_context, nullptr, nullptr);
                pa_context_set_state_callback(_context, nullptr, nullptr);
                pa_context_disconnect(_context);
                pa_context_unref(_context);
                _context = nullptr;
            }
        }
        pa_threaded_mainloop_stop(_loop);
        pa_threaded_mainloop_free(_loop);
    }
    if (_notifications) {
        _notifications->cancelPending();
        _notifications.reset();
    }
}

std::optional<QList<ObjectId>> PulseAudioSystem::deviceIds() const
{
    Request request;
    request.loop = _loop;
    LoopLock lock(_loop);
    if (!finish(_loop, pa_context_get_sink_info_list(_context, onSink, &request))
        || !finish(_loop, pa_context_get_source_info_list(_context, onSource, &request)) || request.failed)
        return std::nullopt;
    QList<ObjectId> ids;
    for (const DeviceInfo &device : request.devices) {
        if (!device.monitor)
            ids.append(device.id);
    }
    return ids;
}

std::optional<PulseAudioSystem::DeviceInfo> PulseAudioSystem::info(ObjectId device) const
{
    Request request;
    request.loop = _loop;
    LoopLock lock(_loop);
    bool started = false;
    if (isSink(device))
        started = finish(_loop, pa_context_get_sink_info_by_index(_context, indexOf(device), onSink, &request));
    else if (isSource(device))
        started = finish(_loop, pa_context_get_source_info_by_index(_context, indexOf(device), onSource, &request));
    if (!started || request.failed || request.devices.isEmpty() || request.devices.first().monitor)
        return std::nullopt;
    return request.devices.first();
}

std::optional<QString> PulseAudioSystem::deviceName(ObjectId device) const
{
    const std::optional<DeviceInfo> found = info(device);
    if (!found)
        return std::nullopt;
    return found->name;
}

std::optional<ObjectId> PulseAudioSystem::defaultDevice(Scope scope) const
{
    if (scope == Scope::Global)
        return std::nullopt;
    Request request;
    request.loop = _loop;
    LoopLock lock(_loop);
    if (!finish(_loop, pa_context_get_server_info(_context, onServer, &request)) || request.failed)
        return std::nullopt;
    const QByteArray name = (scope == Scope::Input ? request.defaultSource : request.defaultSink).toUtf8();
    if (name.isEmpty())
        return std::nullopt;
    Request lookup;
    lookup.loop = _loop;
    const bool started = scope == Scope::Input
                             ? finish(_loop, pa_context_get_source_info_by_name(_context, name.constData(), onSource,
                                                                                &lookup))
                             : finish(_loop, pa_context_get_sink_info_by_name(_context, name.constData(), onSink,
                                                                              &lookup));
    if (!started || lookup.failed || lookup.devices.isEmpty())
        return std::nullopt;
    return lookup.devices.first().id;
}

bool PulseAudioSystem::hasProperty(ObjectId object, Property property, Scope scope) const
{
    switch (property) {
    case Property::Devices:
        return object == kSystemObject;
    case Property::Name:
    case Property::Streams:
    case Property::PhysicalFormat:
        return info(object).has_value();
    case Property::Volume:
    case Property::Mute: {
        const std::optional<DeviceInfo> found = info(object);
        return found && scope == (found->input ? Scope::Input : Scope::Output);
    }
    }
    return false;
}

std::optional<float> PulseAudioSystem::volume(ObjectId device, Scope scope) const
{
    const std::optional<DeviceInfo> found = info(device);
    if (!found || scope != (found->input ? Scope::Input : Scope::Output))
        return std::nullopt;
    return average(found->volume);
}

bool PulseAudioSystem::setVolume(ObjectId device, Scope scope, float volume)
{
    const std::optional<DeviceInfo> found = info(device);
    if (!found || scope != (found->input ? Scope::Input : Scope::Output) || !std::isfinite(volume))
        return false;
    pa_cvolume levels;
    const double clamped = std::clamp(double(volume), 0.0, 1.0);
    pa_cvolume_set(&levels, found->volume.channels ? found->volume.channels : 1,
                   pa_volume_t(std::lround(clamped * double(PA_VOLUME_NORM))));
    Request request;
    request.loop = _loop;
    LoopLock lock(_loop);
    const bool started = found->input
                             ? finish(_loop, pa_context_set_source_volume_by_index(_context, indexOf(device), &levels,
                                                                                   onSuccess, &request))
                             : finish(_loop, pa_context_set_sink_volume_by_index(_context, indexOf(device), &levels,
                                                                                 onSuccess, &request));
    return started && !request.failed;
}

std::optional<bool> PulseAudioSystem::mute(ObjectId device, Scope scope) const
{
    const std::optional<DeviceInfo> found = info(device);
    if (!found || scope != (found->input ? Scope::Input : Scope::Output))
        return std::nullopt;
    return found->mute;
}

bool PulseAudioSystem::setMute(ObjectId device, Scope scope, bool mute)
{
    if (scope == Scope::Global || (scope == Scope::Input) != isSource(device))
        return false;
    Request request;
    request.loop = _loop;
    LoopLock lock(_loop);
    const bool started = isSource(device)
                             ? finish(_loop, pa_context_set_source_mute_by_index(_context, indexOf(device), mute ? 1 : 0,
                                                                                 onSuccess, &request))
                             : finish(_loop, pa_context_set_sink_mute_by_index(_context, indexOf(device), mute ? 1 : 0,
                                                                               onSuccess, &request));
    return started && !request.failed;
}

std::optional<QList<ObjectId>> PulseAudioSystem::streams(ObjectId device) const
{
    if (!info(device))
        return std::nullopt;
    return QList<ObjectId> {device};
}

std::optional<Scope> PulseAudioSystem::streamDirection(ObjectId stream) const
{
    const std::optional<DeviceInfo> found = info(stream);
    if (!found)
        return std::nullopt;
    return found->input ? Scope::Input : Scope::Output;
}

std::optional<StreamFormat> PulseAudioSystem::physicalFormat(ObjectId stream) const
{
    const std::optional<DeviceInfo> found = info(stream);
    if (!found)
        return std::nullopt;
    StreamFormat format;
    format.sampleRate = double(found->spec.rate);
    format.formatID = kAudioFormatLinearPCM;
    format.formatFlags = kFormatFlagIsSignedInteger | kFormatFlagIsPacked;
    format.channelsPerFrame = found->spec.channels;
    format.bitsPerChannel = bitsOf(found->spec.format);
    format.bytesPerFrame = quint32(pa_frame_size(&found->spec));
    format.bytesPerPacket = format.bytesPerFrame;
    format.framesPerPacket = 1;
    return format;
}

bool PulseAudioSystem::setPhysicalFormat(ObjectId stream, const StreamFormat &format)
{
    // The server chooses its devices' formats.
    Q_UNUSED(stream);
    Q_UNUSED(format);
    return false;
}

AudioSystem::ListenerId PulseAudioSystem::addListener(ObjectId object, Property property, Scope scope,
                                                      Listener listener)
{
    if (!listener)
        return 0;
    auto registration = std::make_shared<Registration>();
    registration->object = object;
    registration->property = property;
    registration->scope = scope;
    registration->listener = std::move(listener);
    std::lock_guard guard(_lock);
    const ListenerId id = _nextListener++;
    _listeners.insert(id, std::move(registration));
    return id;
}

void PulseAudioSystem::removeListener(ListenerId id)
{
    std::shared_ptr<Registration> registration;
    {
        std::lock_guard guard(_lock);
        registration = _listeners.take(id);
    }
    if (!registration)
        return;
    std::lock_guard call(registration->callLock);
    registration->active = false;
}

void PulseAudioSystem::serverEvent(int facilityAndType, quint32 index)
{
    const int facility = facilityAndType & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const int type = facilityAndType & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    if (type != PA_SUBSCRIPTION_EVENT_CHANGE) {
        dispatch(kSystemObject, Property::Devices, Scope::Global);
        return;
    }
    pa_operation *operation = nullptr;
    if (facility == PA_SUBSCRIPTION_EVENT_SINK)
        operation = pa_context_get_sink_info_by_index(_context, index, onChangedSink, this);
    else if (facility == PA_SUBSCRIPTION_EVENT_SOURCE)
        operation = pa_context_get_source_info_by_index(_context, index, onChangedSource, this);
    if (operation)
        pa_operation_unref(operation);
}

void PulseAudioSystem::deviceInfoArrived(const DeviceInfo &info)
{
    const std::pair<float, bool> now {average(info.volume), info.mute};
    std::optional<std::pair<float, bool>> before;
    {
        std::lock_guard guard(_lock);
        if (_lastStates.contains(info.id))
            before = _lastStates.value(info.id);
        _lastStates.insert(info.id, now);
    }
    const Scope scope = info.input ? Scope::Input : Scope::Output;
    if (!before || before->first != now.first)
        dispatch(info.id, Property::Volume, scope);
    if (!before || before->second != now.second)
        dispatch(info.id, Property::Mute, scope);
}

void PulseAudioSystem::dispatch(ObjectId object, Property property, Scope scope)
{
    QList<std::shared_ptr<Registration>> targets;
    {
        std::lock_guard guard(_lock);
        for (const std::shared_ptr<Registration> &registration : std::as_const(_listeners)) {
            if (registration->object == object && registration->property == property && registration->scope == scope)
                targets.append(registration);
        }
    }
    if (targets.isEmpty() || !_notifications)
        return;
    _notifications->async([targets, object, property, scope] {
        for (const std::shared_ptr<Registration> &registration : targets) {
            std::lock_guard call(registration->callLock);
            if (registration->active)
                registration->listener(object, property, scope);
        }
    });
}

} // namespace qv::audio
