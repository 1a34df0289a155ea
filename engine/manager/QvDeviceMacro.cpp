#include "engine/manager/QvDeviceMacro.h"

#include "engine/devices/CommandReplyNotification.h"
#include "engine/devices/QvMacroDataHandles.h"
#include "engine/devices/platforms/QvPlatform2560.h"
#include "engine/macros/qvMacroProtocolFormatter.h"

#include "platform/foundation/Clock.h"

#include <cstring>
#include <memory>

namespace {

quint16 u16At(std::span<const quint8> bytes, std::size_t at)
{
    quint16 value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

quint32 u32At(std::span<const quint8> bytes, std::size_t at)
{
    quint32 value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

} // namespace

QvDeviceMacro::QvDeviceMacro(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue)
    : QvFeatureController(pid, QString::fromLatin1(kReplyName), kPlatform, std::move(commandQueue))
{
}

QvDeviceMacro::~QvDeviceMacro()
{
    // A write still queued finds its handle gone and fails.
    QvMacroDataHandles::shared().releaseAll(this);
}

bool QvDeviceMacro::respondsToOperation(const QString &) const
{
    return false;
}

bool QvDeviceMacro::performOperation(const QString &, const QVariant &)
{
    return false;
}

void QvDeviceMacro::send(QvDeviceInterface *device, quint16 command, QByteArrayView parameters)
{
    queue(device, buildCommand(kPlatform, kCommandClass, command, parameters));
}

void QvDeviceMacro::getMacroCount(QvDeviceInterface *device)
{
    send(device, kMacroCount);
}

void QvDeviceMacro::getMacroIDs(QvDeviceInterface *device)
{
    send(device, kMacroIDs);
}

void QvDeviceMacro::getMacroStorage(QvDeviceInterface *device)
{
    send(device, kMacroStorage);
}

void QvDeviceMacro::addNewMacro(QvDeviceInterface *device, quint16 macroID)
{
    send(device, kAddMacro, QByteArrayView(reinterpret_cast<const char *>(&macroID), 2));
}

void QvDeviceMacro::deleteMacro(QvDeviceInterface *device, quint16 macroID)
{
    send(device, kDeleteMacro, QByteArrayView(reinterpret_cast<const char *>(&macroID), 2));
}

void QvDeviceMacro::setMacroName(QvDeviceInterface *device, quint16 macroID, const QString &name)
{
    send(device, kSetMacroName, macroNameBlock(macroID, name));
}

void QvDeviceMacro::getMacroName(QvDeviceInterface *device, quint16 macroID)
{
    QByteArray block(kNameBlockSize, '\0');
    std::memcpy(block.data(), &macroID, sizeof macroID);
    send(device, kMacroName, block);
}

void QvDeviceMacro::getMacroData(QvDeviceInterface *device, quint16 macroID)
{
    QByteArray descriptor(kDescriptorSize, '\0');
    std::memcpy(descriptor.data(), &macroID, sizeof macroID);
    send(device, kMacroData, descriptor);
}

void QvDeviceMacro::setMacroData(QvDeviceInterface *device, quint16 macroID, const QVariantList &events)
{
    const quint32 count = qvMacroProtocolFormatter::countEvent(events);
    const qint32 size = qvMacroProtocolFormatter::bufferSize(events);
    if (count == 0 || size <= 0 || !device)
        return;
    QvMacroDataHandles::Buffers buffers;
    buffers.eventIds.resize(count);
    buffers.values.resize(count);
    qvMacroProtocolFormatter::arrayToProtocolData(events, buffers.eventIds, buffers.values);
    const quint64 handle = QvMacroDataHandles::shared().add(this, std::move(buffers));

    QByteArray descriptor(kDescriptorSize, '\0');
    auto *bytes = reinterpret_cast<quint8 *>(descriptor.data());
    const quint32 packed = quint32(size);
    std::memcpy(bytes, &macroID, sizeof macroID);
    std::memcpy(bytes + 4, &packed, sizeof packed);
    std::memcpy(bytes + 8, &count, sizeof count);
    QvMacroDataHandles::storeHandle(bytes, handle);
    send(device, kSetMacroData, descriptor);
}

QByteArray QvDeviceMacro::macroNameBlock(quint16 macroID, const QString &name)
{
    QByteArray block(kNameBlockSize, '\0');
    const QString cut = name.left(kMaxNameUnits);
    std::memcpy(block.data(), &macroID, sizeof macroID);
    block[2] = char(cut.size() + 1);
    for (qsizetype i = 0; i < cut.size(); ++i) {
        const char16_t unit = cut.at(i).unicode();
        std::memcpy(block.data() + 4 + 2 * i, &unit, sizeof unit);
    }
    return block;
}

std::size_t QvDeviceMacro::pendingDataWrites() const
{
    return QvMacroDataHandles::shared().count(this);
}

void QvDeviceMacro::post(const char *name, QVariantMap info) const
{
    qv::NotificationCenter::defaultCenter().post(QLatin1String(name), QVariant(), info);
}

void QvDeviceMacro::commandReplyReceived(const qv::Notification &notification)
{
    const std::optional<CommandReplyNotification> reply = CommandReplyNotification::from(notification);
    if (!reply || reply->pid != pid() || reply->reply.platform() != kPlatform)
        return;
    const quint16 command = reply->reply.command();
    // The oldest write of this controller has run (or was dropped): its
    // buffers go, whatever the outcome.
    if (command == kSetMacroData)
        QvMacroDataHandles::shared().releaseOldest(this);
    if (reply->status != 0 || !notification.userInfo.contains(QLatin1String(CommandReplyNotification::kPid)))
        return;
    const std::span<const quint8> bytes = reply->reply.parameters();
    const QVariant productID = notification.userInfo.value(QLatin1String(CommandReplyNotification::kPid));
    QVariantMap info {{QStringLiteral("ProductID"), productID}};
    switch (command) {
    case kAddMacro:
        info.insert(QStringLiteral("MessageID"), 44);
        break;
    case kDeleteMacro:
        qv::Clock::current().sleepFor(kDeletePause);
        info.insert(QStringLiteral("MessageID"), 0);
        break;
    case kSetMacroName:
        info.insert(QStringLiteral("MessageID"), 10);
        break;
    case kMacroCount:
        info.insert(QStringLiteral("NumberofMacros"), int(u16At(bytes, 0)));
        info.insert(QStringLiteral("MessageID"), 42);
        break;
    case kMacroIDs: {
        const int count = std::min<int>(u16At(bytes, 0), kMaxMacroIDs);
        if (count == 0)
            return;
        QVariantList ids;
        for (int i = 0; i < count; ++i)
            ids.append(int(u16At(bytes, std::size_t(2 + 2 * i))));
        info.insert(QStringLiteral("ListOfMacros"), ids);
        info.insert(QStringLiteral("MessageID"), 43);
        break;
    }
    case kMacroName: {
        const qsizetype units = std::min<qsizetype>(bytes[2], kMaxNameUnits);
        QString name;
        for (qsizetype i = 0; i < units; ++i)
            name.append(QChar(u16At(bytes, std::size_t(4 + 2 * i))));
        info.insert(QStringLiteral("MacroName"), name);
        info.insert(QStringLiteral("macroID"), int(u16At(bytes, 0)));
        info.insert(QStringLiteral("MessageID"), 32);
        post(kCreateVelmoraMacro, info);
        return;
    }
    case kMacroData: {
        // The reader's buffers belong to this answer from here on.
        MacroTransferBlock block;
        std::memcpy(&block, bytes.data(), sizeof block);
        const std::unique_ptr<quint8[]> ids(block.kinds);
        const std::unique_ptr<qint32[]> values(block.values);
        if (block.eventCount == 0 || !ids || !values)
            return;
        QVariantList events;
        qvMacroProtocolFormatter::protocolDataToarrayDict(std::span<const qint32>(values.get(), block.eventCount),
                                                          std::span<const quint8>(ids.get(), block.eventCount),
                                                          block.eventCount, events);
        if (events.isEmpty())
            return;
        info.insert(QStringLiteral("sequence"), events);
        info.insert(QStringLiteral("macroID"), int(block.macroID));
        info.insert(QStringLiteral("MessageID"), 45);
        break;
    }
    case kMacroStorage: {
        const quint32 ids = u32At(bytes, 0);
        info.insert(QStringLiteral("Storage Information"),
                    QVariantMap {{QStringLiteral("Storage IDs"), int(ids & 0xFFFF)},
                                 {QStringLiteral("Storage Max IDs"), int(ids >> 16)},
                                 {QStringLiteral("Storage Available Memory"), u32At(bytes, 4)},
                                 {QStringLiteral("Storage Maximum Memory"), u32At(bytes, 8)}});
        info.insert(QStringLiteral("MessageID"), 52);
        break;
    }
    default:
        return;
    }
    post(kMacrosCommandReply, info);
}
