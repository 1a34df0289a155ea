#include "engine/devices/CommandReplyNotification.h"

void CommandReplyNotification::post() const
{
    const QVariantMap userInfo {
        {QLatin1String(kStatus), status},
        {QLatin1String(kData), reply.toData()},
        {QLatin1String(kPid), int(pid)},
    };
    const QVariant object = isFailure() ? QVariant(QString::fromLatin1(kQueueObject)) : QVariant();
    qv::NotificationCenter::defaultCenter().post(name, object, userInfo);
}

std::optional<CommandReplyNotification> CommandReplyNotification::from(const qv::Notification &notification)
{
    const QVariant status = notification.userInfo.value(QLatin1String(kStatus));
    const QByteArray data = notification.userInfo.value(QLatin1String(kData)).toByteArray();
    if (!status.isValid() || data.size() != qsizetype(CommandRecord::kSize))
        return std::nullopt;
    CommandReplyNotification reply;
    reply.name = notification.name;
    reply.status = status.toInt();
    reply.reply = CommandRecord::fromData(data);
    reply.pid = quint16(notification.userInfo.value(QLatin1String(kPid)).toUInt());
    return reply;
}
