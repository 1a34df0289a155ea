#include "engine/devices/platforms/QvPlatform2000.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDevice.h"

#include <array>
#include <cstring>

namespace {

namespace R = QvCommandResult;
using M = QvPlatformMethod;

constexpr int kFeatureReport = 2;
constexpr std::size_t kStatus = 1;
constexpr std::size_t kData = 8;
constexpr std::size_t kChecksum = 88;
constexpr quint8 kStatusDone = 2;

constexpr QvPlatformCommand kCommands[] = {
    {M::setGlobalSettingForActiveProfile, &QvPlatform2000::setGlobalSettingForActiveProfile},
    {M::setProfileData, &QvPlatform2000::setProfileData},
    {M::getProfileData, &QvPlatform2000::getProfileData},
};

using Report = std::array<quint8, QvPlatform2000::kReportLength>;

// A write of length parameter bytes; the answer is not kept.
int write(QvDevice *device, const quint8 *parameters, quint8 command, quint8 length)
{
    if (!device)
        return R::noPlatform;
    if (!parameters)
        return R::missingBuffer;
    Report packet {};
    const int formed = QvPlatform2000::formCommandPacket(1, 0, QvPlatform2000::kWrite, command, length, 0,
                                                         parameters, packet.data());
    if (formed != 0)
        return formed;
    Report answer {};
    return QvPlatform2000::processCommand(packet.data(), device, answer.data());
}

} // namespace

const QvPlatform &QvPlatform2000::instance()
{
    static const QvPlatform2000 platform;
    return platform;
}

QvPlatform::Command QvPlatform2000::command(QvPlatformMethod method) const
{
    return findPlatformCommand(kCommands, method);
}

int QvPlatform2000::formCommandPacket(quint8 flag, quint8 status, quint8 readWrite, quint8 command,
                                      quint8 dataLength, quint16 packetNumber, const quint8 *data, quint8 *packet)
{
    if (!packet || !data || dataLength > kDataCapacity)
        return R::invalidPacket;
    packet[0] = flag;
    packet[1] = status;
    packet[2] = readWrite;
    packet[3] = command;
    packet[4] = dataLength;
    packet[5] = quint8(packetNumber >> 8);
    packet[6] = quint8(packetNumber & 0xFF);
    packet[7] = 0;
    std::memcpy(packet + kData, data, dataLength);
    packet[kChecksum] = computeCheckSum(packet);
    packet[89] = 0x01;
    return R::success;
}

quint8 QvPlatform2000::computeCheckSum(const quint8 *packet)
{
    quint8 sum = 0;
    for (std::size_t i = 2; i < kChecksum; ++i)
        sum ^= packet[i];
    return sum;
}

int QvPlatform2000::processCommand(const quint8 *packet, QvDevice *device, quint8 *answer)
{
    if (!device)
        return R::noPlatform;
    if (!packet || !answer)
        return R::missingBuffer;
    const int sent = device->sendPlatform2000Command(std::span<const quint8>(packet, kReportLength), kFeatureReport, 0);
    if (sent != 0)
        return sent;
    qint64 length = kReportLength;
    for (int read = 0; read < kPollLimit; ++read) {
        const int result = device->readReply(std::span<quint8>(answer, kReportLength), &length, kFeatureReport, 0);
        if (result != 0)
            return result;
        const quint8 status = answer[kStatus];
        if (status == kStatusDone)
            return R::success;
        if (status != 0 && status != 1)
            return R::deviceFailure;
    }
    return R::deviceBusy;
}

int QvPlatform2000::setGlobalSettingForActiveProfile(const QvPlatform &, QvDevice *device, const quint8 *parameters,
                                                     quint8 *)
{
    return write(device, parameters, 5, 5);
}

int QvPlatform2000::setProfileData(const QvPlatform &, QvDevice *device, const quint8 *parameters, quint8 *)
{
    return write(device, parameters, 6, quint8(kProfileDataLength));
}

int QvPlatform2000::deleteProfileData(const QvPlatform &, QvDevice *device, const quint8 *parameters, quint8 *)
{
    return write(device, parameters, 7, 1);
}

int QvPlatform2000::setCallbackState(const QvPlatform &, QvDevice *device, const quint8 *parameters, quint8 *)
{
    return write(device, parameters, 41, 1);
}

int QvPlatform2000::getProfileData(const QvPlatform &, QvDevice *device, const quint8 *parameters, quint8 *reply)
{
    if (!device)
        return R::noPlatform;
    if (!reply)
        return R::missingBuffer;
    const std::array<quint8, 1> data {parameters ? parameters[0] : quint8(0)};
    Report packet {};
    const int formed = formCommandPacket(1, 0, kRead, 6, 1, 0, data.data(), packet.data());
    if (formed != 0)
        return formed;
    Report answer {};
    const int result = processCommand(packet.data(), device, answer.data());
    if (result != 0)
        return result;
    std::memcpy(reply, answer.data() + kData, kProfileDataLength);
    return R::success;
}
