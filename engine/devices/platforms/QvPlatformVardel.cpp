#include "engine/devices/platforms/QvPlatformVardel.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDevice.h"
#include "platform/foundation/Clock.h"

#include <array>
#include <chrono>
#include <cstring>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr quint8 kLEDID = 4;

const QvPlatformVardel &vardel(const QvPlatform &platform)
{
    return static_cast<const QvPlatformVardel &>(platform);
}

constexpr QvPlatformCommand kCommands[] = {
    {QvPlatformMethod::setSingleLEDOnOff, &QvPlatformVardel::setSingleLEDOnOff},
    {QvPlatformMethod::setSingleLEDRGB, &QvPlatformVardel::setSingleLEDRGB},
    {QvPlatformMethod::setSingleLEDEffect, &QvPlatformVardel::setSingleLEDEffect},
    {QvPlatformMethod::setSingleLEDBrightness, &QvPlatformVardel::setSingleLEDBrightness},
};

} // namespace

const QvPlatform &QvPlatformVardel::instance()
{
    static const QvPlatformVardel platform;
    return platform;
}

QvPlatform::Command QvPlatformVardel::command(QvPlatformMethod method) const
{
    return findPlatformCommand(kCommands, method);
}

int QvPlatformVardel::writeRegister(QvDevice *device, quint16 address, quint8 value, int reportLength)
{
    std::vector<quint8> report(std::size_t(reportLength), 0);
    report[0] = quint8(kRegisterReportID);
    report[1] = 0x40;
    report[2] = 0x01;
    report[3] = quint8(address >> 8);
    report[4] = quint8(address);
    report[5] = value;
    return device->sendCommand(report, kOutputReport, kRegisterReportID);
}

int QvPlatformVardel::checkDeviceAndBuffer(const QvDevice *device, const quint8 *buffer)
{
    if (!device)
        return QvCommandResult::noPlatform;
    return buffer ? QvCommandResult::success : QvCommandResult::missingBuffer;
}

int QvPlatformVardel::readAddress(quint16 address, quint8 dataSize, QvDevice *device, quint8 *answer)
{
    if (const int checked = checkDeviceAndBuffer(device, answer); checked != 0)
        return checked;
    std::array<quint8, kLEDReportLength> request {};
    request[0] = quint8(kRegisterReportID);
    request[1] = 0x00;
    request[2] = dataSize;
    request[3] = quint8(address >> 8);
    request[4] = quint8(address);
    if (const int sent = device->sendCommand(request, kOutputReport, kRegisterReportID); sent != 0)
        return sent;
    std::array<quint8, kLEDReportLength> buffer {};
    int result = QvCommandResult::deviceFailure;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        buffer.fill(0);
        qint64 length = kLEDReportLength;
        result = device->readReply(buffer, &length, kInputReport, kAnswerReportID);
        if (result == 0 && buffer[0] == kAnswerReportID) {
            std::memcpy(answer, buffer.data(), buffer.size());
            return QvCommandResult::success;
        }
    }
    // Without the answer id the last answer is not the register's value.
    return result != 0 ? result : QvCommandResult::deviceFailure;
}

int QvPlatformVardel::exchange(QvDevice *device, std::span<const quint8> request, quint32 requestID,
                               quint32 answerID, std::span<quint8> answer)
{
    if (const int sent = device->sendCommand(request, kOutputReport, requestID); sent != 0)
        return sent;
    std::vector<quint8> buffer(answer.size(), 0);
    qint64 length = qint64(buffer.size());
    const int result = device->readReply(buffer, &length, kInputReport, answerID);
    if (result != 0)
        return result;
    if (buffer.empty() || buffer[0] != answerID)
        return QvCommandResult::deviceFailure;
    std::memcpy(answer.data(), buffer.data(), buffer.size());
    return QvCommandResult::success;
}

int QvPlatformVardel::setSingleLEDOnOff(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                        quint8 *)
{
    if (const int checked = checkDeviceAndBuffer(device, parameters); checked != 0)
        return checked;
    return writeRegister(device, vardel(platform).ledOnOffRegister(), parameters[2], kLEDReportLength);
}

int QvPlatformVardel::setSingleLEDRGB(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                      quint8 *)
{
    if (const int checked = checkDeviceAndBuffer(device, parameters); checked != 0)
        return checked;
    if (parameters[1] != kLEDID)
        return QvCommandResult::success;
    const quint16 red = vardel(platform).ledRedRegister();
    int result = 0;
    for (int channel = 0; channel < 3; ++channel) {
        qv::Clock::current().sleepFor(50ms);
        result = writeRegister(device, quint16(red + channel), parameters[2 + channel], kLEDReportLength);
    }
    return result;
}

int QvPlatformVardel::setSingleLEDEffect(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                         quint8 *)
{
    if (const int checked = checkDeviceAndBuffer(device, parameters); checked != 0)
        return checked;
    if (parameters[1] != kLEDID)
        return QvCommandResult::success;
    const quint16 reg = vardel(platform).ledOnOffRegister();
    (void)writeRegister(device, reg, ledEffectValue(parameters[2]), kLEDReportLength);
    qv::Clock::current().sleepFor(50ms);
    std::array<quint8, kLEDReportLength> answer {};
    return readAddress(reg, 1, device, answer.data());
}

int QvPlatformVardel::setSingleLEDBrightness(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                             quint8 *)
{
    if (const int checked = checkDeviceAndBuffer(device, parameters); checked != 0)
        return checked;
    if (parameters[1] != kLEDID)
        return QvCommandResult::success;
    return writeRegister(device, vardel(platform).ledBrightnessRegister(), parameters[2], kLEDReportLength);
}
