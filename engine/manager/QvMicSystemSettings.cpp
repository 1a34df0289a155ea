#include "engine/manager/QvMicSystemSettings.h"

#include "Common/QvCoreUtility.h"
#include "engine/core/EnginePortNames.h"
#include "engine/manager/QvProfileMacroFacade.h"

using qv::audio::ObjectId;
using qv::audio::Property;
using qv::audio::Scope;

std::unique_ptr<QvMicSystemSettings> QvMicSystemSettings::initWithPid(quint16 pid, const QString &inputName,
                                                                      std::shared_ptr<qv::audio::AudioSystem> audioSystem,
                                                                      SendToPort sendToPort)
{
    if (inputName.isEmpty())
        return nullptr;
    return std::unique_ptr<QvMicSystemSettings>(
        new QvMicSystemSettings(pid, inputName, std::move(audioSystem), std::move(sendToPort)));
}

QvMicSystemSettings::QvMicSystemSettings(quint16 pid, const QString &inputName,
                                         std::shared_ptr<qv::audio::AudioSystem> audioSystem, SendToPort sendToPort)
    : _pid(pid)
    , _inputName(inputName)
    , _audioSystem(std::move(audioSystem))
    , _sendToPort(std::move(sendToPort))
{
}

QvMicSystemSettings::~QvMicSystemSettings()
{
    removeInputListeners();
}

ObjectId QvMicSystemSettings::inputDeviceId() const
{
    std::lock_guard guard(_lock);
    return _inputDeviceId;
}

QList<ObjectId> QvMicSystemSettings::inputStreams() const
{
    std::lock_guard guard(_lock);
    return _inputStreams;
}

qv::audio::StreamFormat QvMicSystemSettings::streamFormat(double rate, quint32 bitsPerChannel)
{
    qv::audio::StreamFormat format;
    format.sampleRate = rate;
    format.formatID = qv::audio::kAudioFormatLinearPCM;
    format.formatFlags = kFormatFlags;
    format.bytesPerPacket = kChannels * (bitsPerChannel / 8);
    format.framesPerPacket = 1;
    format.bytesPerFrame = kChannels * (bitsPerChannel / 8);
    format.channelsPerFrame = kChannels;
    format.bitsPerChannel = bitsPerChannel;
    format.reserved = 0;
    return format;
}

void QvMicSystemSettings::getDeviceIds()
{
    ObjectId found = qv::audio::kNoObject;
    if (_audioSystem) {
        if (const std::optional<QList<ObjectId>> ids = _audioSystem->deviceIds()) {
            for (const ObjectId id : *ids) {
                const std::optional<QString> name = _audioSystem->deviceName(id);
                if (!name)
                    break;
                if (*name == _inputName)
                    found = id;
            }
        }
    }
    std::lock_guard guard(_lock);
    _inputDeviceId = found;
}

void QvMicSystemSettings::setInputSamplingRate(double rate, quint32 bitsPerChannel)
{
    getDeviceIds();
    const ObjectId device = inputDeviceId();
    if (device == qv::audio::kNoObject)
        return;
    removeInputListeners();
    QList<ObjectId> inputs;
    if (const std::optional<QList<ObjectId>> streams = _audioSystem->streams(device)) {
        for (const ObjectId stream : *streams) {
            if (_audioSystem->streamDirection(stream) == Scope::Input)
                inputs.append(stream);
        }
    }
    {
        std::lock_guard guard(_lock);
        _inputStreams = inputs;
    }
    const qv::audio::StreamFormat format = streamFormat(rate, bitsPerChannel);
    // A stream that refuses keeps its format; the listener reports what is in force.
    for (const ObjectId stream : inputs)
        (void)_audioSystem->setPhysicalFormat(stream, format);
    addInputListeners();
}

void QvMicSystemSettings::addInputListeners()
{
    if (!_audioSystem)
        return;
    std::lock_guard guard(_lock);
    for (const ObjectId stream : std::as_const(_inputStreams)) {
        const auto id = _audioSystem->addListener(stream, qv::audio::kAudioStreamPropertyPhysicalFormat, Scope::Global,
                                                  [this](ObjectId object, Property, Scope) {
                                                      handleInputStreamCallback(object);
                                                  });
        if (id != 0)
            _listeners.append(id);
    }
}

void QvMicSystemSettings::removeInputListeners()
{
    if (!_audioSystem)
        return;
    QList<qv::audio::AudioSystem::ListenerId> listeners;
    {
        std::lock_guard guard(_lock);
        listeners.swap(_listeners);
    }
    for (const auto id : listeners)
        _audioSystem->removeListener(id);
}

void QvMicSystemSettings::handleInputStreamCallback(ObjectId stream)
{
    const std::optional<qv::audio::StreamFormat> format = _audioSystem->physicalFormat(stream);
    if (!format || !_profileController)
        return;
    const QVariant active = _profileController->getActiveProfileSettings();
    if (!active.isValid())
        return;
    const QVariant profileID = active.toMap().value(QStringLiteral("ProfileID"));
    const QVariantMap changes {{QStringLiteral("ProfileID"), profileID},
                               {QStringLiteral("SamplingRate"), float(format->sampleRate / 1000.0)},
                               {QStringLiteral("BitRate"), int(format->bitsPerChannel)}};
    (void)_profileController->updateSettingsWithData({profileID, changes});
    if (_sendToPort)
        _sendToPort(QLatin1String(EnginePortNames::kConfiguratorReply),
                    QvCoreUtility::convertDictionaryToData(QVariantMap {
                        {QStringLiteral("ProductID"), int(_pid)}, {QStringLiteral("ReturnDictionary"), changes}}),
                    kSettingsChangedPush);
}
