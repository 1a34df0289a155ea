#include "engine/manager/QvFeatureController.h"

#include "engine/devices/CommandReplyNotification.h"
#include "engine/manager/QvProfileMacroFacade.h"
#include "engine/manager/QvSettingArguments.h"

QvFeatureController::QvFeatureController(quint16 pid, QString replyName, quint16 defaultPlatform,
                                         std::shared_ptr<QvCommandQueueInterface> commandQueue)
    : _pid(pid)
    , _replyName(std::move(replyName))
    , _defaultPlatform(defaultPlatform)
    , _commandQueue(std::move(commandQueue))
{
    _replyObserver = qv::NotificationCenter::defaultCenter().addObserver(
        _replyName, [this](const qv::Notification &notification) { commandReplyReceived(notification); });
}

QvFeatureController::~QvFeatureController()
{
    qv::NotificationCenter::defaultCenter().removeObserver(_replyObserver);
}

quint16 QvFeatureController::getPlatform(const QVariant &commandDirections) const
{
    const QVariantMap directions = commandDirections.toMap();
    const auto found = directions.constFind(QLatin1String(kPlatformUsed));
    if (found == directions.cend())
        return _defaultPlatform;
    return quint16(found->toLongLong());
}

int QvFeatureController::getDirectionOf(const QString &key, const QVariant &commandDirections)
{
    if (key.isEmpty() || commandDirections.typeId() != QMetaType::QVariantMap)
        return kNoDirection;
    const QVariant table = commandDirections.toMap().value(QLatin1String(kCommandDirection));
    if (table.typeId() != QMetaType::QVariantMap)
        return kNoDirection;
    const QVariantMap entries = table.toMap();
    const auto found = entries.constFind(key);
    if (found == entries.cend())
        return kNoDirection;
    bool ok = false;
    const int direction = found->toInt(&ok);
    return ok ? direction : kNoDirection;
}

std::optional<QvFeatureController::SettingCall> QvFeatureController::settingCall(const QVariant &argument)
{
    if (argument.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList items = argument.toList();
    if (items.size() < 4)
        return std::nullopt;
    SettingCall call;
    call.value = items.at(0);
    call.device = QvSettingArguments::deviceFrom(items.at(1));
    call.read = items.at(2).toLongLong() != 0;
    call.commandDirections = items.at(3);
    call.classID = items.value(4).toInt();
    return call;
}

std::optional<CommandRecord> QvFeatureController::decodableReply(const qv::Notification &notification) const
{
    if (notification.userInfo.isEmpty())
        return std::nullopt;
    const std::optional<CommandReplyNotification> reply = CommandReplyNotification::from(notification);
    if (!reply || reply->pid != _pid || reply->status != 0)
        return std::nullopt;
    for (const quint16 platform : kDecodedPlatforms) {
        if (reply->reply.platform() == platform)
            return reply->reply;
    }
    return std::nullopt;
}

void QvFeatureController::postDecodedReply(const QVariant &returnDictionary, quint16 pid, quint16 command,
                                           const QVariant &profileID)
{
    QVariantMap userInfo {{QStringLiteral("ReturnDictionary"), returnDictionary},
                          {QStringLiteral("pid"), int(pid)},
                          {QStringLiteral("MessageID"), int(command)}};
    if (profileID.isValid())
        userInfo.insert(QStringLiteral("ProfileID"), profileID);
    qv::NotificationCenter::defaultCenter().post(QLatin1String(kProfilesCommandReply), QVariant(), userInfo);
}

void QvFeatureController::commandReplyReceived(const qv::Notification &) {}

CommandRecord QvFeatureController::buildCommand(quint16 platform, quint8 commandClass, quint16 command,
                                                QByteArrayView parameters) const
{
    CommandRecord record;
    record.setPlatform(platform);
    record.setCommandClass(commandClass);
    record.setCommand(command);
    record.setAttempts(kAttempts);
    record.setReplyName(_replyName.toLatin1());
    if (!parameters.isEmpty())
        record.setParameters(parameters);
    return record;
}

void QvFeatureController::queue(QvDeviceInterface *device, const CommandRecord &record) const
{
    if (_commandQueue && device)
        _commandQueue->executeCommandToDevice(device, record.toData());
}

std::optional<QVariantMap> QvFeatureController::selectedEQPreset(QvProfileMacroFacade &profiles, const QString &name)
{
    const auto isCustom = [](const QString &text) {
        return text.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0;
    };
    const QVariant defaultProfile = profiles.getDefaultProfileSettings();
    if (!defaultProfile.isValid())
        return std::nullopt;
    const QVariant activeProfile = profiles.getActiveProfileSettings();
    if (!isCustom(name)) {
        for (const QVariant &item : defaultProfile.toMap().value(QStringLiteral("EQList")).toList()) {
            if (item.toMap().value(QStringLiteral("Name")).toString() == name)
                return item.toMap();
        }
        return std::nullopt;
    }
    if (!activeProfile.isValid())
        return std::nullopt;
    const QVariantMap values = activeProfile.toMap().value(QStringLiteral("EQValueList")).toMap();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (isCustom(it.key()))
            return it.value().toMap();
    }
    return std::nullopt;
}
