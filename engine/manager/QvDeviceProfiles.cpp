#include "engine/manager/QvDeviceProfiles.h"

#include "engine/devices/CommandReplyNotification.h"

#include <cstring>

namespace {

// Name code units of a block: count at countAt, units from unitsAt.
QString nameOfBlock(std::span<const quint8> bytes, std::size_t countAt, std::size_t unitsAt, qsizetype maxUnits)
{
    const qsizetype count = std::min<qsizetype>(bytes[countAt], maxUnits);
    QString name;
    for (qsizetype i = 0; i < count; ++i) {
        char16_t unit = 0;
        std::memcpy(&unit, bytes.data() + unitsAt + 2 * std::size_t(i), sizeof unit);
        name.append(QChar(unit));
    }
    return name;
}

} // namespace

QvDeviceProfiles::QvDeviceProfiles(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue)
    : QvFeatureController(pid, QString::fromLatin1(kReplyName), 0, std::move(commandQueue))
{
}

bool QvDeviceProfiles::respondsToOperation(const QString &operation) const
{
    return operation == QLatin1String("ProfileID:") || operation == QLatin1String("ProfileName:");
}

bool QvDeviceProfiles::performOperation(const QString &operation, const QVariant &)
{
    return respondsToOperation(operation);
}

void QvDeviceProfiles::send(QvDeviceInterface *device, quint16 platform, quint16 command, QByteArrayView parameters)
{
    queue(device, buildCommand(platform, kCommandClass, command, parameters));
}

void QvDeviceProfiles::getNumberOfProfilesFromDevice(QvDeviceInterface *device, quint16 platform)
{
    send(device, platform, kNumberOfProfiles);
}

void QvDeviceProfiles::getProfileIDListFromDevice(QvDeviceInterface *device, quint16 platform)
{
    send(device, platform, kProfileIDList);
}

void QvDeviceProfiles::getActiveProfileIDFromDevice(QvDeviceInterface *device, quint16 platform)
{
    send(device, platform, kActiveProfileID);
}

void QvDeviceProfiles::getProfileNamesUsingProfileID(int profileID, QvDeviceInterface *device, quint16 platform)
{
    QByteArray block(kNameBlockSize, '\0');
    block[0] = char(profileID);
    send(device, platform, kProfileName, block);
}

void QvDeviceProfiles::setNewProfilesWithProfileID(int profileID, QvDeviceInterface *device, quint16 platform)
{
    const char id = char(profileID);
    send(device, platform, kNewProfile, QByteArrayView(&id, 1));
}

void QvDeviceProfiles::deleteProfileWithProfileID(int profileID, QvDeviceInterface *device, quint16 platform)
{
    const char id = char(profileID);
    send(device, platform, kDeleteProfile, QByteArrayView(&id, 1));
}

void QvDeviceProfiles::setActiveProfileID(int profileID, QvDeviceInterface *device, quint16 platform)
{
    const char id = char(profileID);
    send(device, platform, kSetActiveProfile, QByteArrayView(&id, 1));
}

void QvDeviceProfiles::setProfileNameOnProfileID(int profileID, const QString &name, QvDeviceInterface *device,
                                                 quint16 platform)
{
    send(device, platform, kSetProfileName, profileNameBlock(profileID, name));
}

QByteArray QvDeviceProfiles::profileNameBlock(int profileID, const QString &name)
{
    QByteArray block(kNameBlockSize, '\0');
    const QString cut = name.left(kMaxNameUnits);
    block[0] = char(profileID);
    block[1] = char(cut.size() + 1);
    for (qsizetype i = 0; i < cut.size(); ++i) {
        const char16_t unit = cut.at(i).unicode();
        std::memcpy(block.data() + 2 + 2 * i, &unit, sizeof unit);
    }
    return block;
}

void QvDeviceProfiles::commandReplyReceived(const qv::Notification &notification)
{
    const std::optional<CommandRecord> reply = decodableReply(notification);
    if (!reply)
        return;
    const std::span<const quint8> bytes = reply->parameters();
    const quint16 command = reply->command();
    QVariantMap info;
    switch (command) {
    case kNewProfile:
    case kDeleteProfile:
    case kSetActiveProfile:
    case kSetProfileName:
        info.insert(QStringLiteral("ReturnStatus"), true);
        break;
    case kNumberOfProfiles:
        info.insert(QStringLiteral("NumberOfProfiles"), int(bytes[0]));
        break;
    case kProfileIDList: {
        const int count = bytes[0];
        QVariantList ids;
        for (int i = 1; i <= std::min(count, kMaxProfileIDs); ++i)
            ids.append(int(bytes[std::size_t(i)]));
        info.insert(QStringLiteral("NumberOfProfiles"), count);
        info.insert(QStringLiteral("IDLists"), ids);
        break;
    }
    case kActiveProfileID:
        info.insert(QStringLiteral("TheActiveProfileID"), int(bytes[0]));
        break;
    case kProfileName:
        info.insert(QStringLiteral("DeviceProfileName"), nameOfBlock(bytes, 1, 2, kMaxNameUnits));
        info.insert(QStringLiteral("TheProfileID"), int(bytes[0]));
        break;
    default:
        return;
    }
    info.insert(QStringLiteral("pid"), notification.userInfo.value(QLatin1String(CommandReplyNotification::kPid)));
    info.insert(QStringLiteral("MessageID"), uint(command));
    qv::NotificationCenter::defaultCenter().post(QLatin1String(kProfilesCommandReply), QVariant(), info);
}
