#include "engine/devices/platforms/QvPlatform1000.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDevice.h"

#include <array>

namespace {

namespace R = QvCommandResult;
using M = QvPlatformMethod;

constexpr int kReportTypeNone = 0;

constexpr QvPlatformCommand kCommands[] = {
    {M::setDeviceSettings, &QvPlatform1000::setDeviceSettings},
    {M::setGameMode, &QvPlatform1000::setGameMode},
    {M::getGameMode, &QvPlatform1000::getGameMode},
};

} // namespace

const QvPlatform &QvPlatform1000::instance()
{
    static const QvPlatform1000 platform;
    return platform;
}

QvPlatform::Command QvPlatform1000::command(QvPlatformMethod method) const
{
    return findPlatformCommand(kCommands, method);
}

int QvPlatform1000::setDeviceSettings(const QvPlatform &, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (!device)
        return R::noPlatform;
    if (!parameters)
        return R::missingBuffer;
    if (parameters[1] == 0xFF && parameters[2] == 0xFF && parameters[3] == 0xFF) {
        const std::array<quint8, 1> report {parameters[0]};
        return device->sendPlatform1000Command(report, kReportTypeNone, kShortSettingsReport);
    }
    const std::array<quint8, 4> report {parameters[3], parameters[2], parameters[1], parameters[0]};
    return device->sendPlatform1000Command(report, kReportTypeNone, kSettingsReport);
}

int QvPlatform1000::setGameMode(const QvPlatform &, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (!device)
        return R::noPlatform;
    if (!parameters)
        return R::missingBuffer;
    const std::array<quint8, 1> report {parameters[0]};
    return device->sendPlatform1000Command(report, kReportTypeNone, kGameModeReport);
}

int QvPlatform1000::getGameMode(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (!device)
        return R::noPlatform;
    if (!reply)
        return R::missingBuffer;
    quint16 length = 1;
    return device->readPlatform1000Reply(std::span<quint8>(reply, 1), &length, kReportTypeNone, kGameModeReport);
}
