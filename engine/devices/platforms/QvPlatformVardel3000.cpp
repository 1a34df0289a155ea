#include "engine/devices/platforms/QvPlatformVardel3000.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDevice.h"

#include <algorithm>
#include <array>

namespace {

constexpr QvPlatformCommand kCommands[] = {
    {QvPlatformMethod::setSingleLEDOnOff, &QvPlatformVardel3000::setSingleLEDOnOff},
    {QvPlatformMethod::getSerialNumber, &QvPlatformVardel3000::getSerialNumber},
    {QvPlatformMethod::getKeyboardLayout, &QvPlatformVardel3000::getKeyboardLayout},
    {QvPlatformMethod::getFirmwareVersion, &QvPlatformVardel3000::getFirmwareVersion},
};

constexpr quint32 kLEDSwitchReportID = 33;

} // namespace

const QvPlatform &QvPlatformVardel3000::instance()
{
    static const QvPlatformVardel3000 platform;
    return platform;
}

QvPlatform::Command QvPlatformVardel3000::command(QvPlatformMethod method) const
{
    if (const Command own = findPlatformCommand(kCommands, method))
        return own;
    return QvPlatformVardel2000::command(method);
}

int QvPlatformVardel3000::setSingleLEDOnOff(const QvPlatform &, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkDeviceAndBuffer(device, parameters); checked != 0)
        return checked;
    std::array<quint8, kShortReportLength> report {};
    report[0] = quint8(kLEDSwitchReportID);
    report[1] = parameters[2];
    report[2] = 0x01;
    return device->sendCommand(report, kOutputReport, kLEDSwitchReportID);
}

int QvPlatformVardel3000::getSerialNumber(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkDeviceAndBuffer(device, reply); checked != 0)
        return checked;
    std::array<quint8, kShortReportLength> request {};
    request[0] = quint8(kRegisterReportID);
    request[1] = 0x20;
    request[2] = 32;
    request[3] = 0x00;
    request[4] = 0x44;
    if (const int sent = device->sendCommand(request, kOutputReport, kRegisterReportID); sent != 0)
        return sent;
    std::array<quint8, kShortReportLength> answer {};
    qint64 length = kShortReportLength;
    const int result = device->readReply(answer, &length, kInputReport, kAnswerReportID);
    if (result != 0)
        return result;
    if (answer[0] != kAnswerReportID)
        return QvCommandResult::deviceFailure;
    const qint64 end = std::clamp<qint64>(length, 0, kShortReportLength);
    int out = 0;
    for (qint64 i = 1; i < end; ++i) {
        if (answer[std::size_t(i)] != 0)
            reply[out++] = answer[std::size_t(i)];
    }
    return QvCommandResult::success;
}

int QvPlatformVardel3000::getKeyboardLayout(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkDeviceAndBuffer(device, reply); checked != 0)
        return checked;
    std::array<quint8, kShortReportLength> answer {};
    const int result = readRegister(device, 0x0095, 1, answer);
    if (result == 0) {
        reply[0] = 0;
        reply[1] = answer[1];
    }
    return result;
}

int QvPlatformVardel3000::getFirmwareVersion(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkDeviceAndBuffer(device, reply); checked != 0)
        return checked;
    std::array<quint8, kShortReportLength> answer {};
    const int result = readRegister(device, 0x0030, 2, answer);
    if (result == 0) {
        reply[0] = answer[1];
        reply[1] = answer[2];
    }
    return result;
}
