#include "engine/devices/platforms/QvPlatform2560.h"

#include "engine/devices/QvCommandResult.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using M = QvPlatformMethod;
using P = QvPlatform2560;
namespace R = QvCommandResult;

constexpr std::size_t kChecksum = 88;
constexpr std::size_t kStreamHeader = 6;
// The events of a macro upload need more bytes than its declared size.
constexpr int kEventsExceedSize = 246;

// clang-format off
constexpr QvPlatformCommand kCommands[] = {
    {M::getDeviceMode, &P::readBytes<0x0084, 1, 0, 1>},
    {M::setDeviceMode, &P::writeBytes<0x0004, 1, 1>},
    {M::getDeviceWakeupEvents, &P::readBytes<0x0089, 1, 0, 1>},
    {M::setDeviceWakeupEvents, &P::writeBytes<0x0009, 1, 1>},
    {M::getPelluxInhibitLevel, &P::readBytes<0x00A0, 1, 0, 1>},
    {M::setPelluxInhibitLevel, &P::writeBytes<0x0020, 1, 1>},
    {M::getVelmoraCloudState, &P::readBytes<0x0096, 1, 0, 1>},
    {M::setVelmoraCloudState, &P::writeBytes<0x0016, 1, 1>},
    {M::getSingleButtonFunc, &P::getSingleButtonFunc},
    {M::setSingleButtonFunc, &P::setSingleButtonFunc},
    {M::getProfileActiveDPIStage, &P::readBytes<0x0484, 2, 1, 2>},
    {M::setProfileActiveDPIStage, &P::writeBytes<0x0404, 2, 2>},
    {M::getProximityControlValue, &P::readBytes<0x048B, 4, 1, 4>},
    {M::setProximityControlValue, &P::writeBytes<0x040B, 4, 4>},
    {M::setProximitySensorState, &P::writeBytes<0x0B03, 3, 3>},
    {M::getProximitySensorConfig, &P::readBytes<0x0B85, 11, 2, 11>},
    {M::getProximitySensorManualCalibration, &P::readBytes<0x0B86, 7, 2, 7>},
    {M::getProximitySensorCalibrationControl, &P::readBytes<0x0B89, 4, 2, 4>},
    {M::setProximitySensorCalibrationControl, &P::writeBytes<0x0B09, 4, 4>},
    {M::getSecondaryProfileId, &P::readBytes<0x0587, 1, 0, 1>},
    {M::setSecondaryProfileId, &P::writeBytes<0x0507, 1, 1>},
    {M::getMacroMinDelay, &P::readBytes<0x0687, 1, 0, 1>},
    {M::setMacroMinDelay, &P::writeBytes<0x0607, 1, 1>},
    {M::getProfileIdList, &P::getProfileIdList},
    {M::getProfileName, &P::getProfileName},
    {M::setProfileName, &P::setProfileName},
    {M::getNumberOfMacros, &P::getNumberOfMacros},
    {M::newMacro, &P::writeMacroID<0x0602>},
    {M::deleteMacro, &P::writeMacroID<0x0603>},
    {M::getMacroName, &P::getMacroName},
    {M::setMacroName, &P::setMacroName},
    {M::setMacroData, &P::setMacroData},
    {M::getMacroData, &P::getMacroData},
};
// clang-format on

} // namespace

const QvPlatform &QvPlatform2560::instance()
{
    static const QvPlatform2560 platform;
    return platform;
}

QvPlatform::Command QvPlatform2560::command(QvPlatformMethod method) const
{
    if (const Command own = findPlatformCommand(kCommands, method))
        return own;
    return QvPlatform2500::command(method);
}

int QvPlatform2560::formCommandPacket(quint8 status, quint16 packetNumber, quint16 dataSize, quint16 command,
                                      const quint8 *data, quint8 *packet) const
{
    const int formed = QvPlatform2500::formCommandPacket(status, packetNumber, dataSize, command, data, packet);
    if (formed != 0)
        return formed;
    packet[4] = 0;
    packet[5] = quint8(dataSize & 0xFF);
    packet[kChecksum] = computeCheckSum(packet);
    return R::success;
}

quint16 QvPlatform2560::getDataSize(const quint8 *report) const
{
    return report[5];
}

quint8 QvPlatform2560::getProtocolType(const quint8 *report) const
{
    return report[4];
}

int QvPlatform2560::runPacket(QvDevice *device, quint16 packetNumber, quint16 dataSize, quint16 command,
                              const quint8 *data, quint8 *reply) const
{
    Report request {};
    std::fill_n(reply, kReportLength, quint8(0));
    const int formed = formCommandPacket(0, packetNumber, dataSize, command, data, request.data());
    if (formed != 0)
        return formed;
    const int result = processCommand(request.data(), device, reply);
    if (result != 0)
        return result;
    return getProcessID(reply) == processID() ? R::success : R::transactionMismatch;
}

int QvPlatform2560::setSingleButtonFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                        quint8 *)
{
    if (!device)
        return R::noPlatform;
    if (!parameters)
        return R::missingBuffer;
    const std::size_t n = parameters[3];
    // Function bytes beyond the data area are refused, not truncated.
    if (n > kMaxFunctionBytes)
        return R::missingBuffer;
    std::array<quint8, kDataLength> data {};
    std::copy_n(parameters, 4 + n, data.begin());
    Report answer {};
    return asPlatform2500(platform).runCommand(device, quint16(n + 4), 0x0200, data.data(), answer.data());
}

int QvPlatform2560::getSingleButtonFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                        quint8 *reply)
{
    if (!device)
        return R::noPlatform;
    if (!reply)
        return R::missingBuffer;
    std::array<quint8, kDataLength> data {};
    if (parameters)
        std::copy_n(parameters, 2, data.begin());
    const QvPlatform2500 &p = asPlatform2500(platform);
    Report answer {};
    const int result = p.runCommand(device, 255, 0x0280, data.data(), answer.data());
    if (result != 0)
        return result;
    const quint8 *d = p.getData(answer.data());
    const std::size_t n = d[3];
    // A count that cannot fit the data area is a failed read.
    if (n > kMaxFunctionBytes)
        return R::deviceFailure;
    std::copy_n(d, 4, reply);
    std::fill_n(reply + 4, 3, quint8(0));
    std::copy_n(d + 4, n, reply + 4);
    return R::success;
}

int QvPlatform2560::setMacroData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (!device)
        return R::noPlatform;
    if (!parameters)
        return R::missingBuffer;
    MacroTransferBlock block;
    std::memcpy(&block, parameters, sizeof block);
    // The command owns the event arrays from here on.
    const std::unique_ptr<quint8[]> kinds(block.eventCount ? block.kinds : nullptr);
    const std::unique_ptr<qint32[]> values(block.eventCount ? block.values : nullptr);
    if (block.eventCount && (!kinds || !values))
        return R::missingBuffer;

    const std::size_t size = block.encodedSize;
    std::vector<quint8> encoded;
    encoded.reserve(size);
    for (quint32 i = 0; i < block.eventCount; ++i) {
        const int width = macroValueWidth(kinds[i]);
        if (width == 0)
            continue;
        if (encoded.size() + 1 + std::size_t(width) > size)
            return kEventsExceedSize;
        encoded.push_back(kinds[i]);
        const quint32 value = quint32(values[i]);
        for (int b = width - 1; b >= 0; --b)
            encoded.push_back(quint8(value >> (8 * b)));
    }

    const QvPlatform2560 &p = static_cast<const QvPlatform2560 &>(platform);
    const std::size_t length = encoded.size();
    quint16 packet = quint16((size + kStreamHeader + kDataLength - 1) / kDataLength - 1);
    std::array<quint8, kDataLength> data {};
    data[0] = quint8(block.macroID >> 8);
    data[1] = quint8(block.macroID);
    for (int b = 0; b < 4; ++b)
        data[std::size_t(2 + b)] = quint8(size >> (8 * (3 - b)));
    const std::size_t first = std::min(length, kDataLength - kStreamHeader);
    std::copy_n(encoded.begin(), first, data.begin() + kStreamHeader);
    Report answer {};
    int result = p.runPacket(device, packet, quint16(length <= first ? length + kStreamHeader : kDataLength), 0x0605,
                             data.data(), answer.data());
    for (std::size_t offset = first; result == 0 && offset < length; offset += kDataLength) {
        const std::size_t piece = std::min(kDataLength, length - offset);
        data.fill(0);
        std::copy_n(encoded.begin() + std::ptrdiff_t(offset), piece, data.begin());
        --packet;
        result = p.runPacket(device, packet, quint16(piece), 0x0605, data.data(), answer.data());
    }
    return result;
}

int QvPlatform2560::getMacroData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply)
{
    if (!device)
        return R::noPlatform;
    if (!parameters || !reply)
        return R::missingBuffer;
    const quint16 id = quint16(parameters[0] | (parameters[1] << 8));
    MacroTransferBlock block;
    block.macroID = id;
    const auto answerEmpty = [&](int result) {
        std::memcpy(reply, &block, sizeof block);
        return result;
    };

    const QvPlatform2560 &p = static_cast<const QvPlatform2560 &>(platform);
    std::array<quint8, kDataLength> data {};
    data[0] = quint8(id >> 8);
    data[1] = quint8(id);
    Report answer {};
    int result = p.runPacket(device, kMultiPacketRequest, 255, 0x0685, data.data(), answer.data());
    if (result != 0)
        return answerEmpty(result);
    quint16 number = p.getPacketNumber(answer.data());
    if (number == kMultiPacketRequest)
        return answerEmpty(R::success);

    // Room for the packets the first answer announces; a later answer out of
    // that sequence is a failed read.
    std::vector<quint8> stream;
    stream.reserve(kDataLength * (std::size_t(number) + 1));
    for (;;) {
        const quint8 *d = p.getData(answer.data());
        stream.insert(stream.end(), d, d + kDataLength);
        if (number == 0)
            break;
        const quint16 next = quint16(number - 1);
        result = p.runPacket(device, next, 255, 0x0685, data.data(), answer.data());
        if (result != 0)
            return answerEmpty(result);
        if (p.getPacketNumber(answer.data()) != next)
            return answerEmpty(R::deviceFailure);
        number = next;
    }

    std::vector<quint8> kinds;
    std::vector<qint32> values;
    for (std::size_t at = kStreamHeader; at < stream.size();) {
        const quint8 kind = stream[at];
        const int width = macroValueWidth(kind);
        if (width == 0 || at + 1 + std::size_t(width) > stream.size()) {
            ++at;
            continue;
        }
        quint32 value = 0;
        for (int b = 0; b < width; ++b)
            value = (value << 8) | stream[at + 1 + std::size_t(b)];
        kinds.push_back(kind);
        values.push_back(qint32(value));
        at += 1 + std::size_t(width);
    }
    block.macroID = quint16((stream[0] << 8) | stream[1]);
    block.encodedSize = (quint32(stream[2]) << 24) | (quint32(stream[3]) << 16) | (quint32(stream[4]) << 8) | stream[5];
    block.eventCount = quint32(kinds.size());
    if (!kinds.empty()) {
        block.kinds = new quint8[kinds.size()];
        block.values = new qint32[values.size()];
        std::copy(kinds.begin(), kinds.end(), block.kinds);
        std::copy(values.begin(), values.end(), block.values);
    }
    std::memcpy(reply, &block, sizeof block);
    return R::success;
}

int QvPlatform2560::getProfileIdList(const QvPlatform &platform, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (!device)
        return R::noPlatform;
    if (!reply)
        return R::missingBuffer;
    const QvPlatform2500 &p = asPlatform2500(platform);
    std::array<quint8, kDataLength> data {};
    Report answer {};
    const int result = p.runCommand(device, 255, 0x0581, data.data(), answer.data());
    if (result != 0)
        return result;
    const quint8 *d = p.getData(answer.data());
    reply[0] = d[0];
    std::fill_n(reply + 1, kDataLength - 1, quint8(0));
    std::copy_n(d + 1, std::min<std::size_t>(d[0], kDataLength - 1), reply + 1);
    return R::success;
}

int QvPlatform2560::setProfileName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (!device)
        return R::noPlatform;
    if (!parameters)
        return R::missingBuffer;
    const std::size_t n = parameters[1];
    // A name beyond the data area is refused, not cut.
    if (n > kMaxNameUnits)
        return R::missingBuffer;
    std::array<quint8, kDataLength> data {};
    data[0] = parameters[0];
    data[1] = quint8(n);
    for (std::size_t k = 0; k < n; ++k) {
        data[2 + 2 * k] = parameters[3 + 2 * k];
        data[3 + 2 * k] = parameters[2 + 2 * k];
    }
    Report answer {};
    return asPlatform2500(platform).runCommand(device, quint16(2 * n + 4), 0x0505, data.data(), answer.data());
}

int QvPlatform2560::getProfileName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                   quint8 *reply)
{
    if (!device)
        return R::noPlatform;
    if (!reply)
        return R::missingBuffer;
    std::array<quint8, kDataLength> data {};
    if (parameters)
        data[0] = parameters[0];
    const QvPlatform2500 &p = asPlatform2500(platform);
    Report answer {};
    const int result = p.runCommand(device, 255, 0x0585, data.data(), answer.data());
    if (result != 0)
        return result;
    const quint8 *d = p.getData(answer.data());
    reply[0] = d[0];
    reply[1] = d[1];
    std::fill_n(reply + 2, 2 * kNameUnitsRead, quint8(0));
    for (std::size_t k = 0; k < std::min<std::size_t>(d[1], kNameUnitsRead); ++k) {
        reply[2 + 2 * k] = d[3 + 2 * k];
        reply[3 + 2 * k] = d[2 + 2 * k];
    }
    return R::success;
}

int QvPlatform2560::setMacroName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (!device)
        return R::noPlatform;
    if (!parameters)
        return R::missingBuffer;
    const std::size_t n = parameters[2];
    if (n > kMaxNameUnits)
        return R::missingBuffer;
    std::array<quint8, kDataLength> data {};
    data[0] = parameters[1];
    data[1] = parameters[0];
    data[2] = quint8(n);
    for (std::size_t k = 0; k < n; ++k) {
        data[3 + 2 * k] = parameters[5 + 2 * k];
        data[4 + 2 * k] = parameters[4 + 2 * k];
    }
    Report answer {};
    return asPlatform2500(platform).runCommand(device, quint16(2 * n + 3), 0x0604, data.data(), answer.data());
}

int QvPlatform2560::getMacroName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply)
{
    if (!device)
        return R::noPlatform;
    if (!reply)
        return R::missingBuffer;
    std::array<quint8, kDataLength> data {};
    if (parameters) {
        data[0] = parameters[1];
        data[1] = parameters[0];
    }
    const QvPlatform2500 &p = asPlatform2500(platform);
    Report answer {};
    const int result = p.runCommand(device, 255, 0x0684, data.data(), answer.data());
    if (result != 0)
        return result;
    const quint8 *d = p.getData(answer.data());
    reply[0] = d[1];
    reply[1] = d[0];
    reply[2] = d[2];
    std::fill_n(reply + 4, 2 * kNameUnitsRead, quint8(0));
    for (std::size_t k = 0; k < std::min<std::size_t>(d[2], kNameUnitsRead); ++k) {
        reply[4 + 2 * k] = d[4 + 2 * k];
        reply[5 + 2 * k] = d[3 + 2 * k];
    }
    return R::success;
}

int QvPlatform2560::getNumberOfMacros(const QvPlatform &platform, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (!device)
        return R::noPlatform;
    if (!reply)
        return R::missingBuffer;
    const QvPlatform2500 &p = asPlatform2500(platform);
    std::array<quint8, kDataLength> data {};
    Report answer {};
    const int result = p.runCommand(device, 2, 0x0680, data.data(), answer.data());
    if (result != 0)
        return result;
    const quint8 *d = p.getData(answer.data());
    reply[0] = d[1];
    reply[1] = d[0];
    return R::success;
}
