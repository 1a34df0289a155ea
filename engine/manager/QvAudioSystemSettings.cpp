#include "engine/manager/QvAudioSystemSettings.h"

#include "Common/QvCoreUtility.h"
#include "engine/core/EnginePortNames.h"
#include "engine/manager/QvProfileMacroFacade.h"
#include "frameworks/audio-settings/QvAudioSettings.h"

#include "platform/foundation/NotificationCenter.h"

#include <cmath>
#include <cstdlib>

using qv::audio::ObjectId;
using qv::audio::Property;
using qv::audio::Scope;

namespace {

constexpr char kProfileID[] = "ProfileID";
constexpr char kOutputVolume[] = "OutputVolume";
constexpr char kInputVolume[] = "InputVolume";
constexpr char kMuteMic[] = "MuteMic";

// Maker names an audio device of ours carries.
constexpr const char *kMakerNames[] = {"Dulmar", "Quorvik"};

// Equaliser bands by frequency key; bands 0 and 1 are not set by name.
struct Band
{
    const char *key;
    quint32 band;
};
constexpr Band kBands[] = {{"125", 2},  {"250", 3},  {"500", 4},  {"1000", 5},
                           {"2000", 6}, {"4000", 7}, {"8000", 8}, {"16000", 9}};

// Speaker positions in the order of a "Calibration" array.
using PositionSetter = quint32 (QvAudioSettings::*)(float);
constexpr PositionSetter kPositions[] = {
    &QvAudioSettings::setChannelPositionFrontRight, &QvAudioSettings::setChannelPositionSideRight,
    &QvAudioSettings::setChannelPositionRearRight,  &QvAudioSettings::setChannelPositionRearLeft,
    &QvAudioSettings::setChannelPositionSideLeft,   &QvAudioSettings::setChannelPositionFrontLeft,
    &QvAudioSettings::setChannelPositionCenter,
};

constexpr quint32 kRangeSettings[] = {
    QvAudioSystemSettings::kBassBoostLevel,     QvAudioSystemSettings::kCompressorLevel,
    QvAudioSystemSettings::kClarityPresenceLevel, QvAudioSystemSettings::kClarityVoiceLevel,
    QvAudioSystemSettings::kCaptureNormLevel,   QvAudioSystemSettings::kNoiseGateThreshold,
    QvAudioSystemSettings::kAmbientNRLevel,
};

QVariant valueOf(const QVariant &argument)
{
    if (argument.typeId() != QMetaType::QVariantList)
        return {};
    return argument.toList().value(0);
}

// The low byte of the integer, non-zero meaning on.
quint8 switchOf(const QVariant &value)
{
    return (value.toLongLong() & 0xFF) != 0 ? 1 : 0;
}

} // namespace

const QvFeatureController::Operation<QvAudioSystemSettings> QvAudioSystemSettings::kOperations[] = {
    {"SurroundMode:", &QvAudioSystemSettings::SurroundMode},
    {"OutputVolume:", &QvAudioSystemSettings::OutputVolume},
    {"InputVolume:", &QvAudioSystemSettings::InputVolume},
    {"BassBoostEnabled:", &QvAudioSystemSettings::BassBoostEnabled},
    {"BassValue:", &QvAudioSystemSettings::BassValue},
    {"SoundNormalizationEnabled:", &QvAudioSystemSettings::SoundNormalizationEnabled},
    {"SoundNormalizationValue:", &QvAudioSystemSettings::SoundNormalizationValue},
    {"VoiceClarityEnabled:", &QvAudioSystemSettings::VoiceClarityEnabled},
    {"PresenceLevelValue:", &QvAudioSystemSettings::PresenceLevelValue},
    {"VolumeLevel:", &QvAudioSystemSettings::VolumeLevel},
    {"MuteMic:", &QvAudioSystemSettings::MuteMic},
    {"MicVolumeNormalizationEnabled:", &QvAudioSystemSettings::MicVolumeNormalizationEnabled},
    {"MicVolumeNormalization:", &QvAudioSystemSettings::MicVolumeNormalization},
    {"NoiseGateVolume:", &QvAudioSystemSettings::NoiseGateVolume},
    {"AmbientNoiseReductionEnabled:", &QvAudioSystemSettings::AmbientNoiseReductionEnabled},
    {"AmbientNoiseReduction:", &QvAudioSystemSettings::AmbientNoiseReduction},
    {"EQSelectedPresetName:", &QvAudioSystemSettings::EQSelectedPresetName},
    {"Calibration:", &QvAudioSystemSettings::Calibration},
    {"SetNahimicState:", &QvAudioSystemSettings::SetNahimicState},
};

QvAudioSystemSettings::QvAudioSystemSettings(quint16 pid, const QString &productName, const QString &productPrefix,
                                             const QString &settingsPath, Services services)
    : QvFeatureController(pid, QString::fromLatin1(kReplyName), 0, nullptr)
    , _productName(productName)
    , _productPrefix(productPrefix)
    , _settingsPath(settingsPath)
    , _services(std::move(services))
{
    _allocAndInitAudioSettings(_productPrefix, _settingsPath);
    _initSettingsCharacteristics();
    _armAudioSystemVolumePropertyListener();
    _armAudioDevicesPropertyListener();
    _startMonitoringHID();
}

QvAudioSystemSettings::~QvAudioSystemSettings()
{
    _disarmAudioSystemVolumePropertyListener();
    _disarmAudioDevicesPropertyListener();
    if (_audioSettings) {
        (void)_audioSettings->unregister();
        _audioSettings.reset();
    }
    _stopMonitoringHID();
}

bool QvAudioSystemSettings::respondsToOperation(const QString &operation) const
{
    return findOperation(kOperations, operation) != nullptr;
}

bool QvAudioSystemSettings::performOperation(const QString &operation, const QVariant &argument)
{
    const Operation<QvAudioSystemSettings> *found = findOperation(kOperations, operation);
    if (!found)
        return false;
    (this->*found->method)(argument);
    return true;
}

quint32 QvAudioSystemSettings::micMuted() const
{
    std::lock_guard guard(_micLock);
    return _micMuted;
}

quint32 QvAudioSystemSettings::currentMicVolume() const
{
    std::lock_guard guard(_micLock);
    return _currentMicVolume;
}

void QvAudioSystemSettings::_allocAndInitAudioSettings(const QString &prefix, const QString &settingsPath)
{
    auto settings = std::make_unique<QvAudioSettings>();
    settings->setsettingspath(settingsPath.isEmpty() ? QString::fromLatin1(kDefaultSettingsPath) : settingsPath);
    // A failed registration leaves the settings local; nothing to report.
    (void)settings->registerPrefix(prefix.isEmpty() ? QString::fromLatin1(kDefaultPrefix) : prefix);
    _audioSettings = std::move(settings);
    _audioSettings->setNoiseGateState(1);
}

void QvAudioSystemSettings::_initSettingsCharacteristics()
{
    for (const quint32 setting : kRangeSettings) {
        float defaultValue = 0.0f;
        Range range;
        _audioSettings->getFloatSettingDefaultValueMinValueMaxValue(setting, &defaultValue, &range.minimum,
                                                                    &range.maximum);
        _ranges.insert(setting, range);
    }
}

QvAudioSystemSettings::Range QvAudioSystemSettings::range(quint32 setting) const
{
    return _ranges.value(setting);
}

float QvAudioSystemSettings::scaled(qint64 value, Range range)
{
    const float m = value >= 0 ? range.maximum : range.minimum;
    return m * float(std::llabs(value)) / 100.0f;
}

void QvAudioSystemSettings::SurroundMode(const QVariant &argument)
{
    _audioSettings->setVirtualSurroundState(valueOf(argument).toLongLong() == 0 ? 1 : 0);
}

void QvAudioSystemSettings::OutputVolume(const QVariant &argument)
{
    _setVolume(quint32(valueOf(argument).toLongLong()), Scope::Output);
}

void QvAudioSystemSettings::InputVolume(const QVariant &argument)
{
    std::lock_guard guard(_micLock);
    _currentMicVolume = quint32(valueOf(argument).toLongLong());
    _setVolume(_currentMicVolume, Scope::Input);
}

void QvAudioSystemSettings::BassBoostEnabled(const QVariant &argument)
{
    _audioSettings->setBassBoostState(switchOf(valueOf(argument)));
}

void QvAudioSystemSettings::BassValue(const QVariant &argument)
{
    _audioSettings->setBassBoostLevel(scaled(valueOf(argument).toLongLong(), range(kBassBoostLevel)));
}

void QvAudioSystemSettings::SoundNormalizationEnabled(const QVariant &argument)
{
    _audioSettings->setCompressorState(switchOf(valueOf(argument)));
}

void QvAudioSystemSettings::SoundNormalizationValue(const QVariant &argument)
{
    _audioSettings->setCompressorLevel(scaled(valueOf(argument).toLongLong(), range(kCompressorLevel)));
}

void QvAudioSystemSettings::VoiceClarityEnabled(const QVariant &argument)
{
    _audioSettings->setClarityState(switchOf(valueOf(argument)));
}

void QvAudioSystemSettings::PresenceLevelValue(const QVariant &argument)
{
    _audioSettings->setClarityPresenceLevel(scaled(valueOf(argument).toLongLong(), range(kClarityPresenceLevel)));
}

void QvAudioSystemSettings::VolumeLevel(const QVariant &argument)
{
    _audioSettings->setClarityVoiceLevel(scaled(valueOf(argument).toLongLong(), range(kClarityVoiceLevel)));
}

void QvAudioSystemSettings::MuteMic(const QVariant &argument)
{
    const QVariant value = valueOf(argument);
    std::lock_guard guard(_micLock);
    _micMuted = quint32(value.toLongLong());
    _mute(switchOf(value) != 0, Scope::Input);
}

void QvAudioSystemSettings::MicVolumeNormalizationEnabled(const QVariant &argument)
{
    (void)_audioSettings->setBoolSettingWithvalue(kMicNormalizationState, switchOf(valueOf(argument)));
}

void QvAudioSystemSettings::MicVolumeNormalization(const QVariant &argument)
{
    (void)_audioSettings->setFloatSettingWithValue(kCaptureNormLevel,
                                                   scaled(valueOf(argument).toLongLong(), range(kCaptureNormLevel)));
}

void QvAudioSystemSettings::NoiseGateVolume(const QVariant &argument)
{
    const qint64 value = valueOf(argument).toLongLong();
    const Range gate = range(kNoiseGateThreshold);
    const float threshold = gate.minimum
                            + (float(std::llabs(100 - value)) / 100.0f) * std::fabs(gate.minimum - gate.maximum);
    _audioSettings->setNoiseGateThresholdDB(threshold);
}

void QvAudioSystemSettings::AmbientNoiseReductionEnabled(const QVariant &argument)
{
    _audioSettings->setAmbiantNRState(switchOf(valueOf(argument)));
}

void QvAudioSystemSettings::AmbientNoiseReduction(const QVariant &argument)
{
    qint64 value = valueOf(argument).toLongLong();
    const quint16 version = _protocolVersion;
    if (version == kPlatformC300 || version == kPlatformC400)
        value /= 2;
    _audioSettings->setAmbiantNRLevel(scaled(value, range(kAmbientNRLevel)));
}

void QvAudioSystemSettings::EQSelectedPresetName(const QVariant &argument)
{
    const QVariant value = valueOf(argument);
    if (value.typeId() != QMetaType::QString || !_profileController)
        return;
    const std::optional<QVariantMap> preset = selectedEQPreset(*_profileController, value.toString());
    if (!preset)
        return;
    for (auto it = preset->cbegin(); it != preset->cend(); ++it) {
        for (const Band &band : kBands) {
            if (it.key() != QLatin1String(band.key))
                continue;
            const float gain = it.value().toMap().value(QStringLiteral("SoundIntensity")).toFloat();
            _audioSettings->setEQState(1);
            _audioSettings->setEQGainInBand(gain, band.band);
        }
    }
}

void QvAudioSystemSettings::Calibration(const QVariant &argument)
{
    const QVariantList positions = valueOf(argument).toList();
    for (qsizetype index = 0; index < positions.size() && index < qsizetype(std::size(kPositions)); ++index)
        (_audioSettings.get()->*kPositions[index])(positions.at(index).toFloat());
}

void QvAudioSystemSettings::SetNahimicState(const QVariant &argument)
{
    const QVariant value = argument.typeId() == QMetaType::QVariantList ? valueOf(argument) : argument;
    _audioSettings->setNahimicState(value.toBool() ? 1 : 0);
}

QList<ObjectId> QvAudioSystemSettings::_getMatchingAudioDevices() const
{
    QList<ObjectId> matching;
    if (!_services.audioSystem || _productName.isEmpty())
        return matching;
    const std::optional<QList<ObjectId>> ids = _services.audioSystem->deviceIds();
    if (!ids)
        return matching;
    for (const ObjectId id : *ids) {
        const std::optional<QString> name = _services.audioSystem->deviceName(id);
        if (!name)
            break;
        bool maker = false;
        for (const char *makerName : kMakerNames)
            maker = maker || name->contains(QLatin1String(makerName));
        if (maker && name->contains(_productName, Qt::CaseInsensitive))
            matching.append(id);
    }
    return matching;
}

void QvAudioSystemSettings::applyVolume(quint32 volume, Scope scope)
{
    for (const ObjectId device : _getMatchingAudioDevices()) {
        if (_services.audioSystem->hasProperty(device, Property::Volume, scope))
            (void)_services.audioSystem->setVolume(device, scope, float(volume) / 100.0f);
    }
}

void QvAudioSystemSettings::applyMute(bool mute, Scope scope)
{
    for (const ObjectId device : _getMatchingAudioDevices()) {
        if (_services.audioSystem->hasProperty(device, qv::audio::kAudioDevicePropertyMute, scope))
            (void)_services.audioSystem->setMute(device, scope, mute);
    }
}

void QvAudioSystemSettings::_setVolume(quint32 volume, Scope scope)
{
    std::lock_guard guard(_micLock);
    applyVolume(volume, scope);
    if (_micMuted == 0)
        _mute(volume == 0, scope);
}

void QvAudioSystemSettings::_mute(bool mute, Scope scope)
{
    std::lock_guard guard(_micLock);
    if (scope == Scope::Input)
        _micMuted = mute ? 1 : 0;
    applyMute(mute, scope);
}

void QvAudioSystemSettings::_armAudioSystemVolumePropertyListener()
{
    if (!_services.audioSystem)
        return;
    const QList<ObjectId> devices = _getMatchingAudioDevices();
    std::lock_guard guard(_listenerLock);
    for (const ObjectId device : devices) {
        for (const Scope scope : {Scope::Output, Scope::Input}) {
            const QPair<ObjectId, int> key {device, int(scope)};
            if (_volumeListeners.contains(key) || !_services.audioSystem->hasProperty(device, Property::Volume, scope))
                continue;
            const auto id = _services.audioSystem->addListener(
                device, Property::Volume, scope, [this](ObjectId object, Property property, Scope changed) {
                    _handleAudioPropertyChange(property, changed, object);
                });
            if (id != 0)
                _volumeListeners.insert(key, id);
        }
    }
}

void QvAudioSystemSettings::_disarmAudioSystemVolumePropertyListener()
{
    if (!_services.audioSystem)
        return;
    QList<qv::audio::AudioSystem::ListenerId> ids;
    {
        std::lock_guard guard(_listenerLock);
        ids = _volumeListeners.values();
        _volumeListeners.clear();
    }
    for (const auto id : ids)
        _services.audioSystem->removeListener(id);
}

void QvAudioSystemSettings::_armAudioDevicesPropertyListener()
{
    if (!_services.audioSystem)
        return;
    std::lock_guard guard(_listenerLock);
    if (_devicesListener != 0)
        return;
    _devicesListener = _services.audioSystem->addListener(
        qv::audio::kSystemObject, qv::audio::kAudioHardwarePropertyDevices, Scope::Global,
        [this](ObjectId object, Property property, Scope scope) { _handleAudioPropertyChange(property, scope, object); });
}

void QvAudioSystemSettings::_disarmAudioDevicesPropertyListener()
{
    if (!_services.audioSystem)
        return;
    qv::audio::AudioSystem::ListenerId id = 0;
    {
        std::lock_guard guard(_listenerLock);
        id = _devicesListener;
        _devicesListener = 0;
    }
    if (id != 0)
        _services.audioSystem->removeListener(id);
}

void QvAudioSystemSettings::_handleAudioPropertyChange(Property property, Scope scope, ObjectId object)
{
    qv::audio::AudioSystem *system = _services.audioSystem.get();
    if (!system || !system->hasProperty(object, property, scope))
        return;
    if (property == Property::Devices) {
        _armAudioSystemVolumePropertyListener();
        return;
    }
    if (property != Property::Volume)
        return;
    const std::optional<float> volume = system->volume(object, scope);
    if (!volume)
        return;
    const QVariant profileID = activeProfileID();
    if (!profileID.isValid())
        return;
    const quint32 integer = quint32(std::trunc(double(*volume) * 100.0));
    QVariantMap changes {{QLatin1String(kProfileID), profileID}};
    if (scope == Scope::Output) {
        changes.insert(QLatin1String(kOutputVolume), integer);
    } else {
        changes.insert(QLatin1String(kInputVolume), integer);
        std::lock_guard guard(_micLock);
        const quint16 version = _protocolVersion;
        if (version == kPlatformC100 || version == kPlatformC300 || version == kPlatformC400) {
            if (*volume == 0.0f)
                _micMuted = 1;
        } else if (integer != 0) {
            _micMuted = 0;
        }
        if (_micMuted == 0)
            _currentMicVolume = integer;
        changes.insert(QLatin1String(kMuteMic), _micMuted != 0);
    }
    storeAndPush(changes);
}

void QvAudioSystemSettings::_startMonitoringHID()
{
    if (_monitoring || !_services.hidMonitor)
        return;
    const bool opened = _services.hidMonitor->open(
        _services.vendorID, pid(),
        [this](quint32 usagePage, quint32 usage, qint64 value) { _handleHIDValue(usagePage, usage, value); });
    _monitoring = opened;
}

void QvAudioSystemSettings::_stopMonitoringHID()
{
    if (!_monitoring)
        return;
    _services.hidMonitor->close();
    _monitoring = false;
}

void QvAudioSystemSettings::_handleHIDValue(quint32 usagePage, quint32 usage, qint64 value)
{
    const quint16 version = _protocolVersion;
    if (version != kPlatformC000 && version != kPlatformC300 && version != kPlatformC400)
        return;
    if (usagePage != kUsagePageTelephony || usage != kUsagePhoneMute || value == 0)
        return;
    bool muted = false;
    {
        std::lock_guard guard(_micLock);
        muted = _micMuted == 0;
        _mute(muted, Scope::Input);
    }
    const QVariant profileID = activeProfileID();
    if (profileID.isValid())
        storeAndPush({{QLatin1String(kProfileID), profileID}, {QLatin1String(kMuteMic), muted}});
}

void QvAudioSystemSettings::_handleHIDReport(quint8 reportID, QByteArrayView report)
{
    if (_protocolVersion != kPlatformC100 || report.size() < 2)
        return;
    const quint8 status = quint8(report.at(1));
    auto &center = qv::NotificationCenter::defaultCenter();
    if (reportID == kLinkStatusReport) {
        center.post(QLatin1String(kAudioNotificationKey), QVariant(),
                    {{QStringLiteral("PID"), int(pid())}, {QStringLiteral("AudioLinkStatusKey"), int(status)}});
        return;
    }
    if (reportID != kMicKeysReport)
        return;
    bool muted = false;
    quint32 volume = 0;
    {
        std::lock_guard guard(_micLock);
        if ((status & 4) != 0) {
            _mute(true, Scope::Input);
        } else {
            _mute(false, Scope::Input);
            if ((status & 1) != 0)
                _currentMicVolume = std::min<quint32>(_currentMicVolume + kMicVolumeStep, 100);
            else if ((status & 2) != 0)
                _currentMicVolume = _currentMicVolume <= kMicVolumeStep ? 0 : _currentMicVolume - kMicVolumeStep;
            _setVolume(_currentMicVolume, Scope::Input);
        }
        muted = _micMuted != 0;
        volume = _currentMicVolume;
    }
    center.post(QLatin1String(kAudioNotificationKey), QVariant(),
                {{QStringLiteral("PID"), int(pid())}, {QLatin1String(kMuteMic), muted},
                 {QLatin1String(kInputVolume), volume}});
    const QVariant profileID = activeProfileID();
    if (profileID.isValid())
        storeAndPush({{QLatin1String(kProfileID), profileID}, {QLatin1String(kMuteMic), muted}});
}

QVariant QvAudioSystemSettings::activeProfileID() const
{
    if (!_profileController)
        return {};
    const QVariant active = _profileController->getActiveProfileSettings();
    if (!active.isValid())
        return {};
    const QVariant id = active.toMap().value(QLatin1String(kProfileID));
    return id.isValid() ? id : QVariant();
}

void QvAudioSystemSettings::storeAndPush(QVariantMap changes)
{
    const QVariant profileID = changes.value(QLatin1String(kProfileID));
    if (_profileController)
        (void)_profileController->updateSettingsWithData({profileID, changes});
    if (_services.sendToPort)
        _services.sendToPort(QLatin1String(EnginePortNames::kConfiguratorReply),
                             QvCoreUtility::convertDictionaryToData(
                                 QVariantMap {{QStringLiteral("ProductID"), int(pid())},
                                              {QStringLiteral("ReturnDictionary"), changes}}),
                             kSettingsChangedPush);
}
