#include "engine/devices/platforms/QvPlatformVardel2000.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDevice.h"
#include "platform/foundation/Clock.h"

#include <array>
#include <chrono>
#include <cstring>

using namespace std::chrono_literals;

namespace {

constexpr QvPlatformCommand kCommands[] = {
    {QvPlatformMethod::getSerialNumber, &QvPlatformVardel2000::getSerialNumber},
    {QvPlatformMethod::getKeyboardLayout, &QvPlatformVardel2000::getKeyboardLayout},
    {QvPlatformMethod::setMicSmartVoicePickUpEnabled, &QvPlatformVardel2000::setMicSmartVoicePickUpEnabled},
    {QvPlatformMethod::getMicSmartVoicePickUpEnabled, &QvPlatformVardel2000::getMicSmartVoicePickUpEnabled},
};

constexpr quint32 kVoiceSetReportID = 49;
constexpr quint32 kVoiceQueryReportID = 50;
constexpr quint32 kVoiceRouteReportID = 161;
constexpr int kVoiceSetLength = 24;
constexpr int kVoiceAnswerLength = 23;

} // namespace

const QvPlatform &QvPlatformVardel2000::instance()
{
    static const QvPlatformVardel2000 platform;
    return platform;
}

QvPlatform::Command QvPlatformVardel2000::command(QvPlatformMethod method) const
{
    if (const Command own = findPlatformCommand(kCommands, method))
        return own;
    return QvPlatformVardel1000::command(method);
}

int QvPlatformVardel2000::readRegister(QvDevice *device, quint16 address, quint8 dataSize, std::span<quint8> answer)
{
    std::array<quint8, kShortReportLength> request {};
    request[0] = quint8(kRegisterReportID);
    request[1] = 0x20;
    request[2] = dataSize;
    request[3] = quint8(address >> 8);
    request[4] = quint8(address);
    return exchange(device, request, kRegisterReportID, kAnswerReportID, answer);
}

int QvPlatformVardel2000::getSerialNumber(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkDeviceAndBuffer(device, reply); checked != 0)
        return checked;
    std::array<quint8, kShortReportLength> answer {};
    const int result = readRegister(device, 0x7F00, 22, answer);
    if (result == 0)
        std::memcpy(reply, answer.data() + 1, 22);
    return result;
}

int QvPlatformVardel2000::getKeyboardLayout(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkDeviceAndBuffer(device, reply); checked != 0)
        return checked;
    std::array<quint8, kShortReportLength> answer {};
    const int result = readRegister(device, 0x7F20, 1, answer);
    if (result == 0) {
        reply[0] = 0;
        reply[1] = answer[1];
    }
    return result;
}

int QvPlatformVardel2000::setMicSmartVoicePickUpEnabled(const QvPlatform &, QvDevice *device,
                                                        const quint8 *parameters, quint8 *)
{
    if (const int checked = checkDeviceAndBuffer(device, parameters); checked != 0)
        return checked;
    std::array<quint8, kVoiceSetLength> report {};
    report[0] = quint8(kVoiceSetReportID);
    report[1] = 0x03;
    report[2] = parameters[0] == 1 ? 0x01 : 0x02;
    return device->sendCommand(report, kOutputReport, kVoiceSetReportID);
}

int QvPlatformVardel2000::getMicSmartVoicePickUpEnabled(const QvPlatform &, QvDevice *device, const quint8 *,
                                                        quint8 *reply)
{
    if (const int checked = checkDeviceAndBuffer(device, reply); checked != 0)
        return checked;
    std::array<quint8, kShortReportLength> query {};
    query[0] = quint8(kVoiceQueryReportID);
    query[1] = 0x03;
    if (const int sent = device->sendCommand(query, kOutputReport, kVoiceQueryReportID); sent != 0)
        return sent;

    qv::Clock::current().sleepFor(5ms);
    std::array<quint8, kShortReportLength> read {};
    read[0] = quint8(kRegisterReportID);
    read[1] = 0x00;
    read[2] = 0x02;
    read[3] = 0x17;
    read[4] = 0x16;
    (void)device->sendCommand(read, kOutputReport, kRegisterReportID);

    qv::Clock::current().sleepFor(5ms);
    std::array<quint8, kShortReportLength> route {};
    constexpr quint8 kRoute[] = {0xA1, 0x01, 0x05, 0x01, 0x03, 0x00, 0x25, 0x00};
    std::memcpy(route.data(), kRoute, sizeof kRoute);
    (void)device->sendCommand(route, kOutputReport, kVoiceRouteReportID);

    qv::Clock::current().sleepFor(5ms);
    std::array<quint8, kVoiceAnswerLength> answer {};
    qint64 length = kVoiceAnswerLength;
    const int result = device->readReply(answer, &length, kInputReport, kAnswerReportID);
    if (result != 0)
        return result;
    if (answer[0] != kAnswerReportID)
        return QvCommandResult::deviceFailure;
    if (answer[2] == 2)
        reply[0] = 0;
    else if (answer[2] == 1)
        reply[0] = 1;
    return QvCommandResult::success;
}
