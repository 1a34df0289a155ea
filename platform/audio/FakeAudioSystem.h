#pragma once
// An audio system of devices and streams the test sets up. The calls of the
// code under test change the values without notifying (they are written
// down in writes()); the change...() calls act as another program would:
// they change a value and call its listeners on the calling thread.
// Thread-safe.

#include "platform/audio/AudioSystem.h"

#include <QMap>
#include <QStringList>

#include <mutex>

namespace qv::audio {

class FakeAudioSystem final : public AudioSystem
{
public:
    struct ScopeState
    {
        std::optional<float> volume; // none: no volume property
        std::optional<bool> mute;    // none: no mute property
    };

    // Set-up.
    ObjectId addDevice(const QString &name, ScopeState output = {1.0f, false}, ScopeState input = {1.0f, false});
    ObjectId addStream(ObjectId device, Scope direction, const StreamFormat &format = {});
    void setDefaultDevice(Scope scope, ObjectId device);
    // Device list reads fail; a name read of this device fails.
    void setDeviceListFails(bool fails);
    void setNameFails(ObjectId device);
    void setFormatRefused(ObjectId stream);

    // Another program's changes, with notification.
    void changeVolume(ObjectId device, Scope scope, float volume);
    void changeFormat(ObjectId stream, const StreamFormat &format);
    void changeDevices(const QString &addedName);

    // What the code under test wrote, one line each ("volume 3 input 0.5").
    [[nodiscard]] QStringList writes() const;
    [[nodiscard]] int listenerCount() const;
    [[nodiscard]] int listenerCount(ObjectId object, Property property) const;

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

private:
    struct Device
    {
        QString name;
        ScopeState output;
        ScopeState input;
        QList<ObjectId> streams;
        bool nameFails = false;
    };
    struct Stream
    {
        ObjectId device = 0;
        Scope direction = Scope::Input;
        StreamFormat format;
        bool refuses = false;
    };
    struct Registration
    {
        ObjectId object;
        Property property;
        Scope scope;
        Listener listener;
    };

    ScopeState *scopeOf(ObjectId device, Scope scope);
    const ScopeState *scopeOf(ObjectId device, Scope scope) const;
    void notify(ObjectId object, Property property, Scope scope);

    mutable std::mutex _lock;
    QList<ObjectId> _order;
    QMap<ObjectId, Device> _devices;
    QMap<ObjectId, Stream> _streams;
    QMap<ListenerId, Registration> _listeners;
    std::optional<ObjectId> _defaultInput;
    std::optional<ObjectId> _defaultOutput;
    QStringList _writes;
    ObjectId _nextObject = 100;
    ListenerId _nextListener = 1;
    bool _deviceListFails = false;
};

} // namespace qv::audio
