#include "engine/manager/QvDeviceAudio.h"

#include "engine/core/QvDeviceInterface.h"
#include "engine/devices/CommandReplyNotification.h"
#include "engine/manager/QvDeviceManager.h"
#include "engine/manager/QvProfileMacroFacade.h"

#include "platform/foundation/DistributedNotificationCenter.h"

#include <chrono>
#include <thread>

namespace {

struct Preset
{
    const char *name;
    qint64 number;
};
constexpr Preset kPresets[] = {{"Default", 0}, {"Game", 1}, {"Music", 2}, {"Movie", 3}, {"Treble", 4}};

} // namespace

const QvFeatureController::Operation<QvDeviceAudio> QvDeviceAudio::kOperations[] = {
    {"MicSideToneGain:", &QvDeviceAudio::MicSideToneGain},
    {"MicSideToneGainEnabled:", &QvDeviceAudio::MicSideToneGainEnabled},
    {"MicSmartVoicePickUpEnabled:", &QvDeviceAudio::MicSmartVoicePickUpEnabled},
    {"EQPreset:", &QvDeviceAudio::EQPreset},
    {"BassLevel:", &QvDeviceAudio::BassLevel},
    {"EQSelectedPresetName:", &QvDeviceAudio::EQSelectedPresetName},
    {"setMicSideToneEnabled:", &QvDeviceAudio::setMicSideToneEnabledOperation},
};

QvDeviceAudio::QvDeviceAudio(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue)
    : QvFeatureController(pid, QString::fromLatin1(kReplyName), 0, std::move(commandQueue))
{
}

QvDeviceAudio::~QvDeviceAudio() = default;

bool QvDeviceAudio::respondsToOperation(const QString &operation) const
{
    return findOperation(kOperations, operation) != nullptr;
}

bool QvDeviceAudio::performOperation(const QString &operation, const QVariant &argument)
{
    const Operation<QvDeviceAudio> *found = findOperation(kOperations, operation);
    if (!found)
        return false;
    (this->*found->method)(argument);
    return true;
}

qint64 QvDeviceAudio::presetNumber(const QString &name)
{
    for (const Preset &preset : kPresets) {
        if (name.compare(QLatin1String(preset.name), Qt::CaseInsensitive) == 0)
            return preset.number;
    }
    return 0;
}

bool QvDeviceAudio::activeProfileFlag(QvDeviceInterface *device, const QString &key)
{
    QvDeviceManager *manager = device ? device->parent() : nullptr;
    if (!manager)
        return false;
    return manager->getActiveProfileSettings().toMap().value(key).toBool();
}

void QvDeviceAudio::MicSideToneGain(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call || call->read)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    const qint64 value = call->value.toLongLong();
    const qint64 minimum = _minSideToneGain;
    qint64 gain = 0;
    if (platform == kPlatformC100) {
        gain = minimum + qint64((double(value) / 100.0) * double(_maxSideToneGain - minimum));
    } else if (platform == kPlatformC200 || platform == kPlatformC300 || platform == kPlatformC400) {
        const bool enabled = activeProfileFlag(call->device, QStringLiteral("MicSideToneGainEnabled"));
        _micSideToneEnabled = enabled;
        gain = enabled ? qint64(double(value) * 0.16) : minimum;
    } else {
        return;
    }
    setMicSideToneGain(gain, call->device, platform);
}

void QvDeviceAudio::MicSideToneGainEnabled(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (call)
        _micSideToneEnabled = call->value.toBool();
}

void QvDeviceAudio::setMicSideToneEnabledOperation(const QVariant &argument)
{
    _micSideToneEnabled = argument.toBool();
}

void QvDeviceAudio::MicSmartVoicePickUpEnabled(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call || call->read)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    if (platform != kPlatformC300 && platform != kPlatformC400)
        return;
    // The profile's switch, not the request's value.
    const bool enabled = activeProfileFlag(call->device, QStringLiteral("MicSmartVoicePickUpEnabled"));
    setMicSmartVoicePickUpEnabled(enabled, call->device, platform);
    std::this_thread::sleep_for(std::chrono::milliseconds(kSmartVoiceQueryDelayMs));
    getMicSmartVoicePickUpFromDevice(call->device, platform);
}

void QvDeviceAudio::EQPreset(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call || call->read)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    if (platform == kPlatform4000)
        setEQPresets(call->value.toLongLong(), call->device, platform);
}

void QvDeviceAudio::BassLevel(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call || call->read)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    if (platform == kPlatform4000)
        setBassLevel(call->value.toLongLong(), call->device, platform);
}

void QvDeviceAudio::EQSelectedPresetName(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call || call->value.typeId() != QMetaType::QString || !_profileController)
        return;
    const QString name = call->value.toString();
    const bool found = selectedEQPreset(*_profileController, name).has_value();
    if (!found || call->read || getPlatform(call->commandDirections) != kPlatform4000)
        return;
    setEQPresets(presetNumber(name), call->device, kPlatform4000);
}

void QvDeviceAudio::setMicSideToneGain(qint64 gain, QvDeviceInterface *device, quint16 platform)
{
    const char parameters[] = {char(gain & 0xFF)};
    queue(device, buildCommand(platform, 0, kSideToneCommand, QByteArrayView(parameters, 1)));
}

void QvDeviceAudio::setMicSmartVoicePickUpEnabled(bool enabled, QvDeviceInterface *device, quint16 platform)
{
    const char parameters[] = {char(enabled ? 1 : 0)};
    queue(device, buildCommand(platform, 0, kSmartVoiceSetCommand, QByteArrayView(parameters, 1)));
}

void QvDeviceAudio::getMicSmartVoicePickUpFromDevice(QvDeviceInterface *device, quint16 platform)
{
    const char parameters[] = {0};
    queue(device, buildCommand(platform, 0, kSmartVoiceGetCommand, QByteArrayView(parameters, 1)));
}

void QvDeviceAudio::setEQPresets(qint64 preset, QvDeviceInterface *device, quint16 platform)
{
    const char parameters[] = {1, char(preset & 0xFF)};
    queue(device, buildCommand(platform, kEQClass, kEQPresetCommand, QByteArrayView(parameters, 2)));
}

void QvDeviceAudio::setBassLevel(qint64 level, QvDeviceInterface *device, quint16 platform)
{
    const char parameters[] = {1, char(level & 0xFF)};
    queue(device, buildCommand(platform, kEQClass, kBassLevelCommand, QByteArrayView(parameters, 2)));
}

void QvDeviceAudio::commandReplyReceived(const qv::Notification &notification)
{
    if (notification.userInfo.isEmpty())
        return;
    const std::optional<CommandReplyNotification> reply = CommandReplyNotification::from(notification);
    // Every product's controller hears this name; answer only our own.
    if (!reply || reply->pid != pid() || reply->status != 0)
        return;
    // Answers of platform 0xC400 are not passed on.
    if (reply->reply.platform() != kPlatformC300 || reply->reply.command() != kSmartVoiceGetCommand)
        return;
    const bool enabled = reply->reply.parameters()[0] != 0;
    const QVariant pid = notification.userInfo.value(QLatin1String(CommandReplyNotification::kPid));
    if (!pid.isValid())
        return;
    qv::DistributedNotificationCenter::defaultCenter().post(
        QStringLiteral("commandReplyNotification%1").arg(pid.toInt()), QString(),
        {{QStringLiteral("ProductID"), pid},
         {QStringLiteral("MessageID"), kSmartVoiceMessageID},
         {QStringLiteral("MicSmartVoicePickUpEnabled"), enabled}});
}
