#include "engine/devices/platforms/QvPlatform2560.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvMacroDataHandles.h"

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
// A kind byte and at most four value bytes.
constexpr std::size_t kMaxEventBytes = 5;
// The events of a macro upload need more bytes than its declared size.
constexpr int kEventsExceedSize = 246;

// Where a value lies in the host's bytes (little-endian) and in the data
// area (big-endian): count values of width bytes each, side by side. Width
// 1 is a plain byte copy.
struct Field
{
    int host;
    int device;
    int width;
    int count = 1;
};

template <std::size_t N>
using Fields = std::array<Field, N>;

quint32 readHost(const quint8 *at, int width)
{
    quint32 value = 0;
    for (int b = width - 1; b >= 0; --b)
        value = (value << 8) | at[b];
    return value;
}

quint32 readDevice(const quint8 *at, int width)
{
    quint32 value = 0;
    for (int b = 0; b < width; ++b)
        value = (value << 8) | at[b];
    return value;
}

void writeHost(quint8 *at, int width, quint32 value)
{
    for (int b = 0; b < width; ++b)
        at[b] = quint8(value >> (8 * b));
}

void writeDevice(quint8 *at, int width, quint32 value)
{
    for (int b = 0; b < width; ++b)
        at[b] = quint8(value >> (8 * (width - 1 - b)));
}

// Copies count 16-bit units (name characters, ids), swapping each unit's two
// bytes between the host's order and the device's.
void swapUnits(quint8 *out, const quint8 *in, std::size_t count)
{
    for (std::size_t k = 0; k < count; ++k) {
        out[2 * k] = in[2 * k + 1];
        out[2 * k + 1] = in[2 * k];
    }
}

template <std::size_t N>
void hostToDevice(const Fields<N> &fields, const quint8 *p, quint8 *d)
{
    for (const Field &f : fields) {
        for (int k = 0; k < f.count; ++k)
            writeDevice(d + f.device + k * f.width, f.width, readHost(p + f.host + k * f.width, f.width));
    }
}

template <std::size_t N>
void deviceToHost(const Fields<N> &fields, const quint8 *d, quint8 *r)
{
    for (const Field &f : fields) {
        for (int k = 0; k < f.count; ++k)
            writeHost(r + f.host + k * f.width, f.width, readDevice(d + f.device + k * f.width, f.width));
    }
}

template <std::size_t N>
constexpr bool fitsDataArea(const Fields<N> &fields)
{
    for (const Field &f : fields) {
        if (f.host < 0 || f.device < 0 || f.width < 1 || f.width > 4 || f.count < 1 ||
            f.device + f.width * f.count > int(P::kDataLength) || f.host + f.width * f.count > int(P::kDataLength))
            return false;
    }
    return true;
}

using Data = std::array<quint8, P::kDataLength>;

// No platform without a device, a missing buffer without the one the command
// needs, else success.
int checkArguments(const QvDevice *device, const void *buffer)
{
    if (!device)
        return R::noPlatform;
    if (!buffer)
        return R::missingBuffer;
    return R::success;
}

// Sends size data bytes; the answer's data are not used.
int sendWrite(const QvPlatform &platform, QvDevice *device, quint16 size, quint16 code, const Data &data)
{
    P::Report answer {};
    return asPlatform2500(platform).runCommand(device, size, code, data.data(), answer.data());
}

// Sends a read and hands the answer's data area to take, whose result is the
// read's.
template <typename Take>
int sendRead(const QvPlatform &platform, QvDevice *device, quint16 size, quint16 code, const Data &data, Take take)
{
    const QvPlatform2500 &p = asPlatform2500(platform);
    P::Report answer {};
    const int result = p.runCommand(device, size, code, data.data(), answer.data());
    if (result != 0)
        return result;
    return take(p.getData(answer.data()));
}

// Who must hand a buffer to a write: the parameters, or (for a few
// proximity writes) the reply buffer, with zeros sent when no parameters
// are given.
enum class WriteNeeds { parameters, reply };

template <quint16 Code, quint16 Size, const auto &Map, WriteNeeds Needs = WriteNeeds::parameters>
int writeFields(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply)
{
    static_assert(fitsDataArea(Map));
    if (const int checked = checkArguments(
            device, Needs == WriteNeeds::parameters ? static_cast<const void *>(parameters) : reply);
        checked != R::success)
        return checked;
    Data data {};
    if (parameters)
        hostToDevice(Map, parameters, data.data());
    return sendWrite(platform, device, Size, Code, data);
}

// A read whose request carries Selector optional parameter bytes.
template <quint16 Code, quint16 Size, int Selector, const auto &Map>
int readFields(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply)
{
    static_assert(fitsDataArea(Map) && Selector >= 0 && Selector <= int(P::kDataLength));
    if (const int checked = checkArguments(device, reply); checked != R::success)
        return checked;
    Data data {};
    if (parameters)
        std::copy_n(parameters, Selector, data.begin());
    return sendRead(platform, device, Size, Code, data, [reply](const quint8 *d) {
        deviceToHost(Map, d, reply);
        return int(R::success);
    });
}

// Two selector bytes and three values (a sensitivity stage, a calibration).
constexpr Fields<2> kStage {{{0, 0, 1, 2}, {2, 2, 2, 3}}};
// The class id and three values.
constexpr Fields<2> kActiveSetting {{{0, 0, 1, 1}, {2, 1, 2, 3}}};
constexpr Fields<3> kProximityParameters {{{0, 0, 1, 1}, {2, 1, 2, 2}, {6, 5, 1, 2}}};
constexpr Fields<2> kProximityRawADC {{{0, 0, 1, 1}, {2, 1, 2, 1}}};
constexpr Fields<2> kProximityThreshold {{{0, 0, 1, 2}, {2, 2, 2, 2}}};
constexpr Fields<1> kProximityConfig {{{0, 0, 1, 11}}};
constexpr Fields<2> kCalibrationData {{{0, 0, 1, 2}, {4, 2, 4, 12}}};
constexpr Fields<1> kMacroID {{{0, 0, 2, 1}}};
constexpr Fields<2> kMacroStorage {{{0, 0, 2, 2}, {4, 4, 4, 2}}};
// Answer not handed back: the request is all that is asked for.
constexpr Fields<0> kNothing {};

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
    {M::getSingleKeyFunc, &P::getSingleKeyFunc},
    {M::setSingleKeyFunc, &P::setSingleKeyFunc},
    {M::getSingleDPIStageData, &readFields<0x0482, 8, 2, kStage>},
    {M::setSingleDPIStageData, &writeFields<0x0402, 8, kStage>},
    {M::getSingleDPIClassData, &P::getSingleDPIClassData},
    {M::setSingleDPIClassData, &P::setSingleDPIClassData},
    {M::getProfileActiveDPIStage, &P::readBytes<0x0484, 2, 1, 2>},
    {M::setProfileActiveDPIStage, &P::writeBytes<0x0404, 2, 2>},
    {M::getProfileActiveDPISetting, &readFields<0x0485, 7, 1, kActiveSetting>},
    {M::setProfileActiveDPISetting, &writeFields<0x0405, 7, kActiveSetting>},
    {M::getProximitySensorParameters, &readFields<0x0489, 7, 1, kProximityParameters>},
    {M::setProximitySensorParameters, &writeFields<0x0409, 7, kProximityParameters>},
    {M::getProximityRawADCValue, &readFields<0x048A, 3, 1, kProximityRawADC>},
    {M::getProximityControlValue, &P::readBytes<0x048B, 4, 1, 4>},
    {M::setProximityControlValue, &P::writeBytes<0x040B, 4, 4>},
    {M::getProximitySensorCalibration, &readFields<0x0B81, 8, 2, kStage>},
    {M::setProximitySensorCalibration, &writeFields<0x0B01, 8, kStage>},
    {M::getProximitySensorThreshold, &readFields<0x0B82, 6, 2, kProximityThreshold>},
    {M::setProximitySensorThreshold, &writeFields<0x0B02, 6, kProximityThreshold, WriteNeeds::reply>},
    {M::getProximitySensorState, &readFields<0x0B83, 3, 2, kNothing>},
    {M::setProximitySensorState, &P::writeBytes<0x0B03, 3, 3>},
    {M::getProximitySensorConfig, &P::readBytes<0x0B85, 11, 2, 11>},
    {M::setProximitySensorConfig, &writeFields<0x0B05, 11, kProximityConfig, WriteNeeds::reply>},
    {M::getProximitySensorManualCalibration, &P::readBytes<0x0B86, 7, 2, 7>},
    {M::getProximitySensorCalibrationData, &readFields<0x0B88, 50, 2, kCalibrationData>},
    {M::setProximitySensorCalibrationData, &writeFields<0x0B08, 50, kCalibrationData>},
    {M::getProximitySensorCalibrationControl, &P::readBytes<0x0B89, 4, 2, 4>},
    {M::setProximitySensorCalibrationControl, &P::writeBytes<0x0B09, 4, 4>},
    {M::getSecondaryProfileId, &P::readBytes<0x0587, 1, 0, 1>},
    {M::setSecondaryProfileId, &P::writeBytes<0x0507, 1, 1>},
    {M::getMacroMinDelay, &P::readBytes<0x0687, 1, 0, 1>},
    {M::setMacroMinDelay, &P::writeBytes<0x0607, 1, 1>},
    {M::getProfileIdList, &P::getProfileIdList},
    {M::getProfileName, &P::getProfileName},
    {M::setProfileName, &P::setProfileName},
    {M::getNumberOfMacros, &readFields<0x0680, 2, 0, kMacroID>},
    {M::getMacroIdList, &P::getMacroIdList},
    {M::getMacroStorage, &readFields<0x0686, 12, 0, kMacroStorage>},
    {M::newMacro, &writeFields<0x0602, 2, kMacroID>},
    {M::deleteMacro, &writeFields<0x0603, 2, kMacroID>},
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

int QvPlatform2560::writeFunction(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                  quint16 command)
{
    if (const int checked = checkArguments(device, parameters); checked != R::success)
        return checked;
    const std::size_t n = parameters[3];
    // Function bytes beyond the data area are refused, not truncated.
    if (n > kMaxFunctionBytes)
        return R::missingBuffer;
    Data data {};
    std::copy_n(parameters, 4 + n, data.begin());
    return sendWrite(platform, device, quint16(n + 4), command, data);
}

int QvPlatform2560::readFunction(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply, quint16 command)
{
    if (const int checked = checkArguments(device, reply); checked != R::success)
        return checked;
    Data data {};
    if (parameters)
        std::copy_n(parameters, 2, data.begin());
    return sendRead(platform, device, 255, command, data, [reply](const quint8 *d) {
        const std::size_t n = d[3];
        // A count that cannot fit the data area is a failed read.
        if (n > kMaxFunctionBytes)
            return int(R::deviceFailure);
        std::copy_n(d, 4, reply);
        std::fill_n(reply + 4, 3, quint8(0));
        std::copy_n(d + 4, n, reply + 4);
        return int(R::success);
    });
}

int QvPlatform2560::setSingleButtonFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                        quint8 *)
{
    return writeFunction(platform, device, parameters, 0x0200);
}

int QvPlatform2560::getSingleButtonFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                        quint8 *reply)
{
    return readFunction(platform, device, parameters, reply, 0x0280);
}

int QvPlatform2560::setSingleKeyFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                     quint8 *)
{
    return writeFunction(platform, device, parameters, 0x0203);
}

int QvPlatform2560::getSingleKeyFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                     quint8 *reply)
{
    return readFunction(platform, device, parameters, reply, 0x0283);
}

namespace {

constexpr int kStages = 5;
// Per stage: three values, six bytes in the host's layout, seven on the
// device (a stage number, then the values).
constexpr int kHostStage = 6;
constexpr int kDeviceStage = 7;

} // namespace

int QvPlatform2560::setSingleDPIClassData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                          quint8 *)
{
    if (const int checked = checkArguments(device, parameters); checked != R::success)
        return checked;
    Data data {};
    std::copy_n(parameters, 3, data.begin());
    for (int k = 0; k < kStages; ++k) {
        quint8 *stage = data.data() + 3 + kDeviceStage * k;
        stage[0] = quint8(k + 1);
        for (int v = 0; v < 3; ++v)
            writeDevice(stage + 1 + 2 * v, 2, readHost(parameters + 4 + kHostStage * k + 2 * v, 2));
    }
    return sendWrite(platform, device, 38, 0x0403, data);
}

int QvPlatform2560::getSingleDPIClassData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                          quint8 *reply)
{
    if (const int checked = checkArguments(device, reply); checked != R::success)
        return checked;
    Data data {};
    if (parameters)
        data[0] = parameters[0];
    return sendRead(platform, device, 38, 0x0483, data, [reply](const quint8 *d) {
        std::copy_n(d, 3, reply);
        for (int k = 0; k < kStages; ++k) {
            const quint8 *stage = d + 3 + kDeviceStage * k;
            for (int v = 0; v < 3; ++v)
                writeHost(reply + 4 + kHostStage * k + 2 * v, 2, readDevice(stage + 1 + 2 * v, 2));
        }
        return int(R::success);
    });
}

int QvPlatform2560::getMacroIdList(const QvPlatform &platform, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkArguments(device, reply); checked != R::success)
        return checked;
    const QvPlatform2560 &p = static_cast<const QvPlatform2560 &>(platform);
    const std::array<quint8, kDataLength> data {};
    Report answer {};
    quint16 requested = kMultiPacketRequest;
    std::size_t stored = 0;
    for (;;) {
        const int result = p.runPacket(device, requested, 255, 0x0681, data.data(), answer.data());
        if (result != 0)
            return result;
        const quint16 number = p.getPacketNumber(answer.data());
        if (requested == kMultiPacketRequest && number == kMultiPacketRequest) {
            writeHost(reply, 2, 0);
            return R::success;
        }
        // Each later packet must be the one asked for, so the read ends.
        if (requested != kMultiPacketRequest && number != requested)
            return R::deviceFailure;
        const quint8 *d = p.getData(answer.data());
        const std::size_t total = readDevice(d, 2);
        writeHost(reply, 2, quint32(total));
        const std::size_t here = std::min(total > stored ? total - stored : 0, kMacroIDsPerPacket);
        for (std::size_t k = 0; k < here; ++k) {
            writeHost(reply + 2 + 2 * stored, 2, readDevice(d + 2 + 2 * k, 2));
            if (++stored == kMaxMacroIDs)
                return R::success;
        }
        if (number == 0)
            return R::success;
        requested = quint16(number - 1);
    }
}

int QvPlatform2560::setMacroData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkArguments(device, parameters); checked != R::success)
        return checked;
    MacroTransferBlock block;
    std::memcpy(&block, parameters, sizeof block);
    // A descriptor with a handle borrows the table's buffers (a retry finds
    // them again); one with addresses hands its arrays to the command.
    std::shared_ptr<const QvMacroDataHandles::Buffers> held;
    std::unique_ptr<quint8[]> ownedKinds;
    std::unique_ptr<qint32[]> ownedValues;
    const quint8 *kinds = nullptr;
    const qint32 *values = nullptr;
    if (const quint64 handle = QvMacroDataHandles::handleOf(parameters)) {
        held = QvMacroDataHandles::shared().find(handle);
        if (!held || held->eventIds.size() < block.eventCount || held->values.size() < block.eventCount)
            return R::missingBuffer;
        kinds = held->eventIds.data();
        values = held->values.data();
    } else {
        ownedKinds.reset(block.eventCount ? block.kinds : nullptr);
        ownedValues.reset(block.eventCount ? block.values : nullptr);
        kinds = ownedKinds.get();
        values = ownedValues.get();
    }
    if (block.eventCount && (!kinds || !values))
        return R::missingBuffer;

    const std::size_t size = block.encodedSize;
    const std::size_t packets = (size + kStreamHeader + kDataLength - 1) / kDataLength;
    // Packet numbers run below the first-packet mark.
    if (packets > kMultiPacketRequest)
        return R::missingBuffer;
    std::vector<quint8> encoded;
    encoded.reserve(std::min<std::size_t>(size, std::size_t(block.eventCount) * kMaxEventBytes));
    for (quint32 i = 0; i < block.eventCount; ++i) {
        const int width = macroValueWidth(kinds[i]);
        if (width == 0)
            continue;
        if (encoded.size() + 1 + std::size_t(width) > size)
            return kEventsExceedSize;
        encoded.push_back(kinds[i]);
        encoded.resize(encoded.size() + std::size_t(width));
        writeDevice(encoded.data() + encoded.size() - std::size_t(width), width, quint32(values[i]));
    }

    const QvPlatform2560 &p = static_cast<const QvPlatform2560 &>(platform);
    const std::size_t length = encoded.size();
    quint16 packet = quint16(packets - 1);
    std::array<quint8, kDataLength> data {};
    writeDevice(data.data(), 2, block.macroID);
    writeDevice(data.data() + 2, 4, quint32(size));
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
        kinds.push_back(kind);
        values.push_back(qint32(readDevice(stream.data() + at + 1, width)));
        at += 1 + std::size_t(width);
    }
    block.macroID = quint16(readDevice(stream.data(), 2));
    block.encodedSize = readDevice(stream.data() + 2, 4);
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
    if (const int checked = checkArguments(device, reply); checked != R::success)
        return checked;
    return sendRead(platform, device, 255, 0x0581, Data {}, [reply](const quint8 *d) {
        reply[0] = d[0];
        std::fill_n(reply + 1, kDataLength - 1, quint8(0));
        std::copy_n(d + 1, std::min<std::size_t>(d[0], kDataLength - 1), reply + 1);
        return int(R::success);
    });
}

int QvPlatform2560::setProfileName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkArguments(device, parameters); checked != R::success)
        return checked;
    const std::size_t n = parameters[1];
    // A name beyond the data area is refused, not cut.
    if (n > kMaxNameUnits)
        return R::missingBuffer;
    Data data {};
    data[0] = parameters[0];
    data[1] = quint8(n);
    swapUnits(data.data() + 2, parameters + 2, n);
    return sendWrite(platform, device, quint16(2 * n + 4), 0x0505, data);
}

int QvPlatform2560::getProfileName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                   quint8 *reply)
{
    if (const int checked = checkArguments(device, reply); checked != R::success)
        return checked;
    Data data {};
    if (parameters)
        data[0] = parameters[0];
    return sendRead(platform, device, 255, 0x0585, data, [reply](const quint8 *d) {
        reply[0] = d[0];
        reply[1] = d[1];
        std::fill_n(reply + 2, 2 * kNameUnitsRead, quint8(0));
        swapUnits(reply + 2, d + 2, std::min<std::size_t>(d[1], kNameUnitsRead));
        return int(R::success);
    });
}

int QvPlatform2560::setMacroName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkArguments(device, parameters); checked != R::success)
        return checked;
    const std::size_t n = parameters[2];
    if (n > kMaxNameUnits)
        return R::missingBuffer;
    Data data {};
    swapUnits(data.data(), parameters, 1);
    data[2] = quint8(n);
    swapUnits(data.data() + 3, parameters + 4, n);
    return sendWrite(platform, device, quint16(2 * n + 3), 0x0604, data);
}

int QvPlatform2560::getMacroName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply)
{
    if (const int checked = checkArguments(device, reply); checked != R::success)
        return checked;
    Data data {};
    if (parameters)
        swapUnits(data.data(), parameters, 1);
    return sendRead(platform, device, 255, 0x0684, data, [reply](const quint8 *d) {
        swapUnits(reply, d, 1);
        reply[2] = d[2];
        std::fill_n(reply + 4, 2 * kNameUnitsRead, quint8(0));
        swapUnits(reply + 4, d + 3, std::min<std::size_t>(d[2], kNameUnitsRead));
        return int(R::success);
    });
}
