#include "engine/devices/QvCommandProcessor.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvCommandTable.h"
#include "engine/devices/QvPlatformRegistry.h"

int QvCommandProcessor::executeCommandToDevice(QvDevice *device, quint16 platform, quint8 commandType,
                                               quint16 commandID, const quint8 *parameters, quint8 *reply)
{
    const QvPlatform *platformClass = QvPlatformRegistry::platformClass(platform);
    const QvCommandTable &table = QvCommandTable::forPlatform(platform);

    if (table.checksDevice && (!device || !platformClass))
        return QvCommandResult::noPlatform;

    const QvCommandTable::Match match = table.find(commandType, commandID);
    if (!match.entry)
        return match.result;

    // The special tables leave the device check to their methods; without a
    // platform class there is nothing that could answer.
    if (!platformClass)
        return QvCommandResult::noPlatform;

    // A method the class lacks, optional or not, is answered without a call.
    const QvPlatform::Command command = platformClass->command(match.entry->method);
    if (!command)
        return QvCommandResult::success;

    return command(*platformClass, device, parameters, match.entry->withoutReply ? nullptr : reply);
}

void QvCommandProcessor::releaseReply(quint16 platform, quint8 commandType, quint16 commandID, quint8 *reply)
{
    const QvPlatform *platformClass = QvPlatformRegistry::platformClass(platform);
    const QvCommandTable::Match match = QvCommandTable::forPlatform(platform).find(commandType, commandID);
    if (platformClass && match.entry && !match.entry->withoutReply && reply)
        platformClass->releaseReply(match.entry->method, reply);
}
