#include "engine/devices/platforms/QvPlatformAvnera.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDevice.h"
#include "platform/foundation/Clock.h"

#include <chrono>
#include <cstring>

using namespace std::chrono_literals;

namespace {

constexpr QvPlatformCommand kCommands[] = {
    {QvPlatformMethod::getFirmwareVersion, &QvPlatformAvnera::getFirmwareVersion},
    {QvPlatformMethod::getSerialNumber, &QvPlatformAvnera::getSerialNumber},
    {QvPlatformMethod::getKeyboardLayout, &QvPlatformAvnera::getKeyboardLayout},
    {QvPlatformMethod::setMicSideToneGain, &QvPlatformAvnera::setMicSideToneGain},
    {QvPlatformMethod::getBatteryLevel, &QvPlatformAvnera::getBatteryLevel},
    {QvPlatformMethod::getDeviceChargingStatus, &QvPlatformAvnera::getDeviceChargingStatus},
    {QvPlatformMethod::setSingleLEDOnOff, &QvPlatformAvnera::setSingleLEDOnOff},
    {QvPlatformMethod::setKBLEDEffects, &QvPlatformAvnera::setKBLEDEffects},
};

constexpr quint8 kFirmwareVersion[] = {0xFF, 0x0A, 0x00, 0xFD, 0x04, 0x07, 0x00, 0x05, 0x02, 0x05, 0x00, 0x00};
constexpr quint8 kSerialStep1[] = {0xFF, 0x0A, 0x00, 0xFF, 0x04, 0x00, 0x00, 0x0C, 0x00, 0x2E,
                                   0xC4, 0x00, 0x7F, 0x00, 0x00, 0x60, 0xC0, 0x10, 0x00};
constexpr quint8 kEditionStep1[] = {0xFF, 0x0A, 0x00, 0xFF, 0x04, 0x00, 0x00, 0x0C, 0x00, 0x2E,
                                    0xC4, 0x10, 0x7F, 0x00, 0x00, 0x60, 0xC0, 0x01, 0x00};
constexpr quint8 kInfoStep2[] = {0xFF, 0x0A, 0x00, 0xFF, 0x04, 0x00, 0x00, 0x02, 0x84};
constexpr quint8 kSerialStep3[] = {0xFF, 0x0A, 0x00, 0xFD, 0x04, 0x00, 0x00, 0x05, 0x81, 0x60, 0xC0, 0x10};
constexpr quint8 kEditionStep3[] = {0xFF, 0x0A, 0x00, 0xFD, 0x04, 0x00, 0x00, 0x05, 0x81, 0x60, 0xC0, 0x01};
constexpr quint8 kLinkStatus[] = {0xFF, 0x0A, 0x00, 0xFD, 0x04, 0x00, 0xFF, 0x05, 0x81, 0xAA, 0xC6, 0x01};
constexpr quint8 kSideTone[] = {0xFF, 0x0A, 0x00, 0xFF, 0x04, 0x0E, 0xF1, 0x05, 0x01, 0x04, 0x00};
constexpr quint8 kBattery[] = {0xFF, 0x0A, 0x00, 0xFD, 0x04, 0x12, 0xF1, 0x02, 0x52};
constexpr quint8 kLightingEffect[] = {0xFF, 0x0A, 0x00, 0xFD, 0x04, 0x02, 0xF1, 0x14};

constexpr quint16 kLightingCommand = 0x030A;

int send(QvDevice *device, const QvPlatformAvnera::Report &report)
{
    return device->sendCommand(report, QvPlatformAvnera::kFeatureReport, QvPlatformAvnera::kReportID);
}

// Sends the steps in order, pausing after every step but the last, then
// reads the answer.
int exchange(QvDevice *device, std::initializer_list<std::span<const quint8>> steps, QvPlatformAvnera::Report &answer)
{
    std::size_t index = 0;
    for (const std::span<const quint8> step : steps) {
        if (const int sent = send(device, QvPlatformAvnera::request(step)); sent != 0)
            return sent;
        if (++index < steps.size())
            qv::Clock::current().sleepFor(50ms);
    }
    return QvPlatformAvnera::readAnswer(device, answer);
}

int checkLinked(QvDevice *device)
{
    return device && QvPlatformAvnera::getActiveDevice(device) ? QvCommandResult::success
                                                               : QvCommandResult::noPlatform;
}

// Device and link, then the reply buffer.
int checkGetter(QvDevice *device, const quint8 *reply)
{
    if (const int linked = checkLinked(device); linked != 0)
        return linked;
    return reply ? QvCommandResult::success : QvCommandResult::missingBuffer;
}

int checkSetter(QvDevice *device, const quint8 *parameters)
{
    if (const int linked = checkLinked(device); linked != 0)
        return linked;
    return parameters ? QvCommandResult::success : QvCommandResult::missingBuffer;
}

int sendLightingEffect(QvDevice *device, const quint8 *parameters)
{
    QvPlatformAvnera::Report report {};
    if (const int built = QvPlatformAvnera::lightingEffectReport(parameters, report); built != 0)
        return built;
    return send(device, report);
}

} // namespace

const QvPlatform &QvPlatformAvnera::instance()
{
    static const QvPlatformAvnera platform;
    return platform;
}

QvPlatform::Command QvPlatformAvnera::command(QvPlatformMethod method) const
{
    return findPlatformCommand(kCommands, method);
}

int QvPlatformAvnera::formCommandPacket(quint8 firstArgument, quint16 packetNumber, quint8 dataSize,
                                        quint16 command, const quint8 *data, quint8 *packet)
{
    if (!data || !packet || dataSize > 9)
        return QvCommandResult::invalidPacket;
    std::memset(packet, 0, kPacketLength);
    packet[0] = firstArgument;
    packet[1] = processID();
    packet[2] = quint8(packetNumber >> 8);
    packet[3] = quint8(packetNumber);
    packet[5] = dataSize;
    packet[6] = quint8(command >> 8);
    packet[7] = quint8(command);
    if (dataSize > 0)
        std::memcpy(packet + 8, data, dataSize);
    packet[17] = computeCheckSum(packet);
    return QvCommandResult::success;
}

quint8 QvPlatformAvnera::computeCheckSum(const quint8 *packet)
{
    quint8 sum = 0;
    for (int i = 2; i <= 16; ++i)
        sum ^= packet[i];
    return sum;
}

QvPlatformAvnera::Report QvPlatformAvnera::request(std::span<const quint8> bytes)
{
    Report report {};
    std::memcpy(report.data(), bytes.data(), std::min(bytes.size(), report.size()));
    return report;
}

int QvPlatformAvnera::lightingEffectReport(const quint8 *parameters, Report &report)
{
    if (!parameters)
        return QvCommandResult::missingBuffer;
    const quint8 *p = parameters;
    const quint8 effect = p[0];
    quint8 data[9] = {};
    quint8 size = 0;
    auto put = [&](std::initializer_list<quint8> bytes) {
        for (const quint8 b : bytes)
            data[size++] = b;
    };
    switch (effect) {
    case 0:
    case 4:
    case 7:
    case 25: put({effect}); break;
    case 1: put({0x01, p[2], p[4]}); break;
    case 2: put({0x02, p[3], p[6], p[7], p[8]}); break;
    case 3: put({0x03, p[1], p[6], p[7], p[8], p[9], p[10], p[11]}); break;
    case 5: put({0x05, p[5]}); break;
    case 6: put({0x06, p[6], p[7], p[8]}); break;
    default: break;
    }
    quint8 packet[kPacketLength];
    if (const int built = formCommandPacket(0, 0, size, kLightingCommand, data, packet); built != 0)
        return built;
    report = request(kLightingEffect);
    std::memcpy(report.data() + sizeof kLightingEffect, packet, kPacketLength);
    return QvCommandResult::success;
}

int QvPlatformAvnera::readAnswer(QvDevice *device, Report &answer)
{
    Report buffer {};
    int result = QvCommandResult::deviceFailure;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        buffer.fill(0);
        qint64 length = kReportLength;
        result = device->readReply(buffer, &length, kFeatureReport, kReportID);
        if (result == 0 && buffer[3] == kAnswerMarker) {
            answer = buffer;
            return QvCommandResult::success;
        }
    }
    // An answer without the marker is not the answer to this request.
    return result != 0 ? result : QvCommandResult::deviceFailure;
}

bool QvPlatformAvnera::getActiveDevice(QvDevice *device)
{
    if (!device)
        return false;
    quint8 status = 0;
    for (int attempt = 0; attempt < kLinkAttempts; ++attempt) {
        (void)getLinkStatus(instance(), device, nullptr, &status);
        if (status == 1)
            return true;
        if (attempt + 1 < kLinkAttempts)
            qv::Clock::current().sleepFor(50ms);
    }
    return false;
}

int QvPlatformAvnera::getLinkStatus(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (!device)
        return QvCommandResult::noPlatform;
    if (!reply)
        return QvCommandResult::missingBuffer;
    Report answer {};
    const int result = exchange(device, {kLinkStatus}, answer);
    if (result == 0)
        reply[0] = answer[11];
    return result;
}

int QvPlatformAvnera::getFirmwareVersion(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkGetter(device, reply); checked != 0)
        return checked;
    Report answer {};
    const int result = exchange(device, {kFirmwareVersion}, answer);
    if (result == 0) {
        reply[0] = answer[9];
        reply[1] = answer[10];
    }
    return result;
}

int QvPlatformAvnera::getSerialNumber(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkGetter(device, reply); checked != 0)
        return checked;
    Report answer {};
    const int result = exchange(device, {kSerialStep1, kInfoStep2, kSerialStep3}, answer);
    if (result == 0)
        std::memcpy(reply, answer.data() + 11, 15);
    return result;
}

int QvPlatformAvnera::getKeyboardLayout(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    // The edition is asked without the link check.
    if (!device)
        return QvCommandResult::noPlatform;
    if (!reply)
        return QvCommandResult::missingBuffer;
    Report answer {};
    const int result = exchange(device, {kEditionStep1, kInfoStep2, kEditionStep3}, answer);
    if (result == 0) {
        reply[0] = 0;
        reply[1] = answer[11];
    }
    return result;
}

int QvPlatformAvnera::setMicSideToneGain(const QvPlatform &, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkSetter(device, parameters); checked != 0)
        return checked;
    Report report = request(kSideTone);
    report[sizeof kSideTone] = parameters[0];
    return send(device, report);
}

int QvPlatformAvnera::getBatteryLevel(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkGetter(device, reply); checked != 0)
        return checked;
    Report answer {};
    const int result = exchange(device, {kBattery}, answer);
    if (result == 0) {
        reply[0] = 0;
        reply[1] = answer[14];
    }
    return result;
}

int QvPlatformAvnera::getDeviceChargingStatus(const QvPlatform &, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkGetter(device, reply); checked != 0)
        return checked;
    Report answer {};
    const int result = exchange(device, {kBattery}, answer);
    if (result == 0) {
        reply[0] = 0;
        reply[1] = answer[9] == 5 ? 1 : answer[9] == 4 ? 2 : 0;
    }
    return result;
}

int QvPlatformAvnera::setSingleLEDOnOff(const QvPlatform &, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkSetter(device, parameters); checked != 0)
        return checked;
    if (parameters[2] != 0)
        return QvCommandResult::success;
    const quint8 off[12] = {};
    return sendLightingEffect(device, off);
}

int QvPlatformAvnera::setKBLEDEffects(const QvPlatform &, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkSetter(device, parameters); checked != 0)
        return checked;
    return sendLightingEffect(device, parameters);
}
