#include "platform/audio/FakeAudioSystem.h"

namespace qv::audio {

namespace {

QString scopeName(Scope scope)
{
    switch (scope) {
    case Scope::Output:
        return QStringLiteral("output");
    case Scope::Input:
        return QStringLiteral("input");
    case Scope::Global:
        break;
    }
    return QStringLiteral("global");
}

} // namespace

ObjectId FakeAudioSystem::addDevice(const QString &name, ScopeState output, ScopeState input)
{
    ObjectId id = 0;
    {
        std::lock_guard guard(_lock);
        id = _nextObject++;
        _devices.insert(id, Device {name, output, input, {}, false});
        _order.append(id);
    }
    return id;
}

ObjectId FakeAudioSystem::addStream(ObjectId device, Scope direction, const StreamFormat &format)
{
    std::lock_guard guard(_lock);
    if (!_devices.contains(device))
        return kNoObject;
    const ObjectId id = _nextObject++;
    _streams.insert(id, Stream {device, direction, format, false});
    _devices[device].streams.append(id);
    return id;
}

void FakeAudioSystem::setDefaultDevice(Scope scope, ObjectId device)
{
    std::lock_guard guard(_lock);
    (scope == Scope::Input ? _defaultInput : _defaultOutput) = device;
}

void FakeAudioSystem::setDeviceListFails(bool fails)
{
    std::lock_guard guard(_lock);
    _deviceListFails = fails;
}

void FakeAudioSystem::setNameFails(ObjectId device)
{
    std::lock_guard guard(_lock);
    if (_devices.contains(device))
        _devices[device].nameFails = true;
}

void FakeAudioSystem::setFormatRefused(ObjectId stream)
{
    std::lock_guard guard(_lock);
    if (_streams.contains(stream))
        _streams[stream].refuses = true;
}

void FakeAudioSystem::changeVolume(ObjectId device, Scope scope, float volume)
{
    {
        std::lock_guard guard(_lock);
        ScopeState *state = scopeOf(device, scope);
        if (!state || !state->volume)
            return;
        state->volume = volume;
    }
    notify(device, Property::Volume, scope);
}

void FakeAudioSystem::changeFormat(ObjectId stream, const StreamFormat &format)
{
    {
        std::lock_guard guard(_lock);
        if (!_streams.contains(stream))
            return;
        _streams[stream].format = format;
    }
    notify(stream, Property::PhysicalFormat, Scope::Global);
}

void FakeAudioSystem::changeDevices(const QString &addedName)
{
    addDevice(addedName);
    notify(kSystemObject, Property::Devices, Scope::Global);
}

QStringList FakeAudioSystem::writes() const
{
    std::lock_guard guard(_lock);
    return _writes;
}

int FakeAudioSystem::listenerCount() const
{
    std::lock_guard guard(_lock);
    return int(_listeners.size());
}

int FakeAudioSystem::listenerCount(ObjectId object, Property property) const
{
    std::lock_guard guard(_lock);
    int count = 0;
    for (const Registration &registration : _listeners)
        count += registration.object == object && registration.property == property ? 1 : 0;
    return count;
}

std::optional<QList<ObjectId>> FakeAudioSystem::deviceIds() const
{
    std::lock_guard guard(_lock);
    if (_deviceListFails)
        return std::nullopt;
    return _order;
}

std::optional<QString> FakeAudioSystem::deviceName(ObjectId device) const
{
    std::lock_guard guard(_lock);
    const auto found = _devices.constFind(device);
    if (found == _devices.cend() || found->nameFails)
        return std::nullopt;
    return found->name;
}

std::optional<ObjectId> FakeAudioSystem::defaultDevice(Scope scope) const
{
    std::lock_guard guard(_lock);
    return scope == Scope::Input ? _defaultInput : _defaultOutput;
}

bool FakeAudioSystem::hasProperty(ObjectId object, Property property, Scope scope) const
{
    std::lock_guard guard(_lock);
    switch (property) {
    case Property::Devices:
        return object == kSystemObject;
    case Property::Name:
    case Property::Streams:
        return _devices.contains(object);
    case Property::Volume:
        return scopeOf(object, scope) && scopeOf(object, scope)->volume.has_value();
    case Property::Mute:
        return scopeOf(object, scope) && scopeOf(object, scope)->mute.has_value();
    case Property::PhysicalFormat:
        return _streams.contains(object);
    }
    return false;
}

std::optional<float> FakeAudioSystem::volume(ObjectId device, Scope scope) const
{
    std::lock_guard guard(_lock);
    const ScopeState *state = scopeOf(device, scope);
    return state ? state->volume : std::nullopt;
}

bool FakeAudioSystem::setVolume(ObjectId device, Scope scope, float volume)
{
    std::lock_guard guard(_lock);
    ScopeState *state = scopeOf(device, scope);
    if (!state || !state->volume)
        return false;
    state->volume = volume;
    _writes.append(QStringLiteral("volume %1 %2 %3").arg(device).arg(scopeName(scope)).arg(double(volume)));
    return true;
}

std::optional<bool> FakeAudioSystem::mute(ObjectId device, Scope scope) const
{
    std::lock_guard guard(_lock);
    const ScopeState *state = scopeOf(device, scope);
    return state ? state->mute : std::nullopt;
}

bool FakeAudioSystem::setMute(ObjectId device, Scope scope, bool mute)
{
    std::lock_guard guard(_lock);
    ScopeState *state = scopeOf(device, scope);
    if (!state || !state->mute)
        return false;
    state->mute = mute;
    _writes.append(QStringLiteral("mute %1 %2 %3").arg(device).arg(scopeName(scope)).arg(mute ? 1 : 0));
    return true;
}

std::optional<QList<ObjectId>> FakeAudioSystem::streams(ObjectId device) const
{
    std::lock_guard guard(_lock);
    const auto found = _devices.constFind(device);
    if (found == _devices.cend())
        return std::nullopt;
    return found->streams;
}

std::optional<Scope> FakeAudioSystem::streamDirection(ObjectId stream) const
{
    std::lock_guard guard(_lock);
    const auto found = _streams.constFind(stream);
    if (found == _streams.cend())
        return std::nullopt;
    return found->direction;
}

std::optional<StreamFormat> FakeAudioSystem::physicalFormat(ObjectId stream) const
{
    std::lock_guard guard(_lock);
    const auto found = _streams.constFind(stream);
    if (found == _streams.cend())
        return std::nullopt;
    return found->format;
}

bool FakeAudioSystem::setPhysicalFormat(ObjectId stream, const StreamFormat &format)
{
    std::lock_guard guard(_lock);
    const auto found = _streams.find(stream);
    if (found == _streams.end())
        return false;
    _writes.append(QStringLiteral("format %1 %2 Hz %3 bytes/frame %4 bytes/packet %5 ch %6 bits")
                       .arg(stream)
                       .arg(format.sampleRate, 0, 'f', 1)
                       .arg(format.bytesPerFrame)
                       .arg(format.bytesPerPacket)
                       .arg(format.channelsPerFrame)
                       .arg(format.bitsPerChannel));
    if (found->refuses)
        return false;
    found->format = format;
    return true;
}

AudioSystem::ListenerId FakeAudioSystem::addListener(ObjectId object, Property property, Scope scope,
                                                     Listener listener)
{
    if (!listener)
        return 0;
    std::lock_guard guard(_lock);
    const ListenerId id = _nextListener++;
    _listeners.insert(id, Registration {object, property, scope, std::move(listener)});
    return id;
}

void FakeAudioSystem::removeListener(ListenerId id)
{
    std::lock_guard guard(_lock);
    _listeners.remove(id);
}

FakeAudioSystem::ScopeState *FakeAudioSystem::scopeOf(ObjectId device, Scope scope)
{
    const auto found = _devices.find(device);
    if (found == _devices.end() || scope == Scope::Global)
        return nullptr;
    return scope == Scope::Input ? &found->input : &found->output;
}

const FakeAudioSystem::ScopeState *FakeAudioSystem::scopeOf(ObjectId device, Scope scope) const
{
    const auto found = _devices.constFind(device);
    if (found == _devices.cend() || scope == Scope::Global)
        return nullptr;
    return scope == Scope::Input ? &found->input : &found->output;
}

void FakeAudioSystem::notify(ObjectId object, Property property, Scope scope)
{
    QList<Listener> listeners;
    {
        std::lock_guard guard(_lock);
        for (const Registration &registration : _listeners) {
            if (registration.object == object && registration.property == property && registration.scope == scope)
                listeners.append(registration.listener);
        }
    }
    for (const Listener &listener : listeners)
        listener(object, property, scope);
}

} // namespace qv::audio
