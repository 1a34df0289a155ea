#include "engine/devices/platforms/QvPlatform2500.h"

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDevice.h"
#include "engine/devices/platforms/QvLayoutQueryLink.h"

#include "platform/foundation/Clock.h"

#include <algorithm>
#include <cstring>

namespace {

using M = QvPlatformMethod;
using P = QvPlatform2500;
namespace R = QvCommandResult;

constexpr std::size_t kStatus = 0;
constexpr std::size_t kProcessID = 1;
constexpr std::size_t kPacketNumber = 2;
constexpr std::size_t kDataSize = 4;
constexpr std::size_t kCommand = 6;
constexpr std::size_t kData = 8;
constexpr std::size_t kChecksum = 88;

constexpr quint8 kStatusDone = 2;
constexpr auto kLayoutReadWindow = std::chrono::milliseconds(500);

quint16 readU16(const quint8 *bytes)
{
    return quint16((quint16(bytes[0]) << 8) | bytes[1]);
}

void writeU16(quint8 *bytes, quint16 value)
{
    bytes[0] = quint8(value >> 8);
    bytes[1] = quint8(value & 0xFF);
}

bool isBusy(quint8 status)
{
    return status == 0 || status == 1;
}

// clang-format off
constexpr QvPlatformCommand kCommands[] = {
    // device information and modes
    {M::setDeviceCapabilitiesDescription, &P::setDeviceCapabilitiesDescription},
    {M::getDeviceCapabilitiesDescription, &P::getDeviceCapabilitiesDescription},
    {M::setFirmwareVersion, &P::writeBytes<0x0001, 2, 2>},
    {M::getFirmwareVersion, &P::readBytes<0x0081, 2, 0, 2>},
    {M::setSerialNumber, &P::writeBytes<0x0002, 22, 22>},
    {M::getSerialNumber, &P::getSerialNumber},
    {M::setProtocolVersion, &P::writeBytes<0x0003, 2, 2>},
    {M::getProtocolVersion, &P::readBytes<0x0083, 2, 0, 2>},
    {M::setDeviceMode, &P::writeBytes<0x0004, 2, 2>},
    {M::getDeviceMode, &P::readBytes<0x0084, 2, 0, 2>},
    {M::setDevicePollingPeriod, &P::writeBytes<0x0005, 1, 1>},
    {M::getDevicePollingPeriod, &P::readBytes<0x0085, 1, 0, 1>},
    {M::setKeyboardLayout, &P::writeBytes<0x0006, 2, 2>},
    {M::getKeyboardLayout, &P::getKeyboardLayout},
    {M::setLongFirmwareVersion, &P::writeBytes<0x0007, 4, 3>},
    {M::getLongFirmwareVersion, &P::readBytes<0x0087, 4, 0, 3>},
    {M::setGameMode, &P::writeBytes<0x0008, 1, 1>},
    {M::getGameMode, &P::readBytes<0x0088, 1, 0, 4>},
    {M::setDongleFirmwareVersion, &P::setDongleFirmwareVersion},
    {M::getDongleFirmwareVersion, &P::readBytes<0x0091, 2, 0, 2>},
    {M::setDongleSerialNumber, &P::writeBytes<0x0012, 22, 22>},
    {M::getDongleSerialNumber, &P::readBytes<0x0092, 22, 0, 22>},
    {M::setDongleLongFirmwareVersion, &P::writeBytes<0x0013, 4, 3>},
    {M::getDongleLongFirmwareVersion, &P::readBytes<0x0093, 4, 0, 3>},
    {M::setDeviceAmbidextrousInfo, &P::writeBytes<0x0033, 1, 1>},
    {M::getDeviceAmbidextrousInfo, &P::readBytes<0x00B3, 1, 0, 1>},
    {M::getMouseSidePadConnectionStatus, &P::readBytes<0x00B9, 0, 0, 1>},
    // on-the-fly sensitivity
    {M::setOTFDPIData, &P::writeBytes<0x0100, 1, 1>},
    {M::getOTFDPIData, &P::readBytes<0x0180, 1, 0, 1>},
    // buttons
    {M::setSingleButtonFunc, &P::setSingleButtonFunc},
    {M::getSingleButtonFunc, &P::getSingleButtonFunc},
    {M::setSingleHardswitchStatus, &P::writeBytes<0x0201, 2, 2>},
    {M::getSingleHardswitchStatus, &P::readBytes<0x0281, 2, 0, 2>},
    {M::setDebounceTime, &P::writeBytes<0x0202, 1, 1>},
    {M::getDebounceTime, &P::readBytes<0x0282, 1, 0, 1>},
    // lighting
    {M::setSingleLEDOnOff, &P::writeBytes<0x0300, 3, 3>},
    {M::getSingleLEDOnOff, &P::readBytes<0x0380, 3, 2, 3>},
    {M::setSingleLEDRGB, &P::writeBytes<0x0301, 5, 5>},
    {M::getSingleLEDRGB, &P::readBytes<0x0381, 5, 2, 5>},
    {M::setSingleLEDEffect, &P::writeBytes<0x0302, 3, 3>},
    {M::getSingleLEDEffect, &P::readBytes<0x0382, 3, 2, 3>},
    {M::setSingleLEDBrightness, &P::setSingleLEDBrightness},
    {M::getSingleLEDBrightness, &P::readBytes<0x0383, 3, 2, 3>},
    {M::setSingleLEDBlinkingEffectParam, &P::writeBytes<0x0304, 4, 4>},
    {M::getSingleLEDBlinkingEffectParam, &P::readBytes<0x0384, 4, 2, 4>},
    {M::setSingleLEDPulsatingEffectParam, &P::writeBytes<0x0305, 10, 10>},
    {M::getSingleLEDPulsatingEffectParam, &P::readBytes<0x0385, 10, 2, 10>},
    {M::setSingleLEDSoftwareControlled, &P::writeBytes<0x0306, 6, 6>},
    {M::getSingleLEDSoftwareControlled, &P::readBytes<0x0386, 6, 2, 6>},
    {M::setSingleLEDTransitionTime, &P::writeBytes<0x0307, 6, 6>},
    {M::getSingleLEDTransitionTime, &P::readBytes<0x0387, 6, 2, 6>},
    {M::setSingleRGBLEDMaxVal, &P::writeBytes<0x0308, 6, 6>},
    {M::getSingleRGBLEDMaxVal, &P::readBytes<0x0388, 6, 2, 6>},
    {M::setClassLEDOnOff, &P::writeBytes<0x0309, 7, 7>},
    {M::getClassLEDOnOff, &P::readBytes<0x0389, 7, 0, 7>},
    {M::setSingleLEDExtendedPulsatingEffectParam, &P::setSingleLEDExtendedPulsatingEffectParam},
    {M::getSingleLEDExtendedPulsatingEffectParam, &P::readBytes<0x038E, 18, 2, 18>},
    {M::setLEDChaseSynchronize, &P::writeBytes<0x030F, 3, 3>},
    {M::getLEDChaseSynchronize, &P::readBytes<0x038F, 3, 2, 3>},
    {M::setChargingEffect, &P::writeBytes<0x0310, 1, 1>},
    // sensitivity stages
    {M::setActiveDPIStage, &P::writeBytes<0x0400, 1, 1>},
    {M::getActiveDPIStage, &P::readBytes<0x0480, 1, 0, 1>},
    {M::setDPIOfActiveDPIStage, &P::writeBytes<0x0401, 3, 3>},
    {M::getDPIOfActiveDPIStage, &P::readBytes<0x0481, 3, 0, 3>},
    {M::setSingleDPIStageData, &P::writeBytes<0x0402, 5, 5>},
    {M::getSingleDPIStageData, &P::readBytes<0x0482, 5, 2, 5>},
    {M::setSingleDPIClassData, &P::setSingleDPIClassData},
    {M::getSingleDPIClassData, &P::getSingleDPIClassData},
    // profiles
    {M::newProfile, &P::writeBytes<0x0502, 1, 1>},
    {M::deleteProfile, &P::writeBytes<0x0503, 1, 1>},
    {M::setActiveProfileId, &P::writeBytes<0x0504, 1, 1>},
    {M::getActiveProfileId, &P::readBytes<0x0584, 1, 0, 1>},
    {M::getNumberOfProfiles, &P::readBytes<0x0580, 1, 0, 1>},
    {M::getProfileIdList, &P::getProfileIdList},
    {M::getProfileName, &P::getProfileName},
    {M::setProfileName, &P::setProfileName},
    // power
    {M::setBatteryLevel, &P::setBatteryLevel},
    {M::getBatteryLevel, &P::readBytes<0x0780, 2, 1, 2>},
    {M::setBatteryCriticalLevel, &P::writeBytes<0x0701, 1, 1>},
    {M::getBatteryCriticalLevel, &P::readBytes<0x0781, 1, 0, 1>},
    {M::setAllLEDMaxBrightnessOnBattMOde, &P::writeBytes<0x0702, 1, 1>},
    {M::getAllLEDMaxBrightnessOnBattMOde, &P::readBytes<0x0782, 1, 0, 1>},
    {M::setTimeToSleepModeOnBattMode, &P::writeBytes<0x0703, 2, 2>},
    {M::getTimeToSleepModeOnBattMode, &P::readBytes<0x0783, 2, 0, 2>},
    {M::setDeviceChargingStatus, &P::writeBytes<0x0704, 2, 2>},
    {M::getDeviceChargingStatus, &P::readBytes<0x0784, 2, 1, 2>},
    {M::setAutoSleepMode, &P::writeBytes<0x0708, 2, 2>},
    // audio
    {M::setAllAudioChannelsState, &P::setAllAudioChannelsState},
    {M::getAllAudioChannelsState, &P::getAllAudioChannelsState},
    {M::setSingleAudioChannelState, &P::writeBytes<0x0801, 2, 2>},
    {M::getSingleAudioChannelState, &P::readBytes<0x0881, 2, 0, 2>},
    // combined calls
    {M::setCombinedCall, &P::setCombinedCall},
    {M::getCombinedCall, &P::getCombinedCall},
};
// clang-format on

// Shared start of the special commands: 249 without a device, 245 without
// the needed buffer, else 0.
int checkArguments(const QvDevice *device, const void *needed)
{
    if (!device)
        return R::noPlatform;
    return needed ? R::success : R::missingBuffer;
}

} // namespace

const QvPlatform &QvPlatform2500::instance()
{
    static const QvPlatform2500 platform;
    return platform;
}

QvPlatform::Command QvPlatform2500::command(QvPlatformMethod method) const
{
    return findPlatformCommand(kCommands, method);
}

// --- report operations ------------------------------------------------------

int QvPlatform2500::formCommandPacket(quint8 status, quint16 packetNumber, quint16 dataSize, quint16 command,
                                      const quint8 *data, quint8 *packet) const
{
    if (!data || !packet)
        return R::invalidPacket;
    packet[kStatus] = status;
    packet[kProcessID] = processID();
    writeU16(packet + kPacketNumber, packetNumber);
    writeU16(packet + kDataSize, dataSize);
    writeU16(packet + kCommand, command);
    std::memcpy(packet + kData, data, kDataLength);
    packet[kChecksum] = computeCheckSum(packet);
    return R::success;
}

quint8 QvPlatform2500::processID() const
{
    return 0;
}

quint8 QvPlatform2500::computeCheckSum(const quint8 *packet) const
{
    quint8 sum = 0;
    for (std::size_t i = 0; i < kChecksum; ++i)
        sum ^= packet[i];
    return sum;
}

quint8 QvPlatform2500::validateData(const quint8 *reply) const
{
    quint8 sum = 0;
    for (std::size_t i = kPacketNumber; i < kChecksum; ++i)
        sum ^= reply[i];
    return quint8(sum - reply[kChecksum]);
}

quint8 QvPlatform2500::getStatus(const quint8 *report) const
{
    return report[kStatus];
}

quint8 QvPlatform2500::getProcessID(const quint8 *report) const
{
    return report[kProcessID];
}

quint16 QvPlatform2500::getPacketNumber(const quint8 *report) const
{
    return readU16(report + kPacketNumber);
}

quint16 QvPlatform2500::getDataSize(const quint8 *report) const
{
    return readU16(report + kDataSize);
}

quint16 QvPlatform2500::getCommand(const quint8 *report) const
{
    return readU16(report + kCommand);
}

const quint8 *QvPlatform2500::getData(const quint8 *report) const
{
    return report + kData;
}

// --- exchange operations ----------------------------------------------------

int QvPlatform2500::processCommand(const quint8 *request, QvDevice *device, quint8 *reply) const
{
    const int sent = sendMoreCommands(request, device);
    if (sent != 0)
        return sent;
    return receivedMoreReplies(reply, device);
}

int QvPlatform2500::sendMoreCommands(const quint8 *request, QvDevice *device) const
{
    if (!device)
        return R::noPlatform;
    if (!request)
        return R::missingBuffer;
    return device->sendCommand(std::span<const quint8>(request, kReportLength), kFeatureReport, 0);
}

int QvPlatform2500::receivedMoreReplies(quint8 *reply, QvDevice *device) const
{
    if (!device)
        return R::noPlatform;
    if (!reply)
        return R::missingBuffer;
    qint64 length = kReportLength;
    for (int read = 0; read < kPollLimit; ++read) {
        const int result = device->readReply(std::span<quint8>(reply, kReportLength), &length, kFeatureReport, 0);
        if (result != 0)
            return result;
        const quint8 status = getStatus(reply);
        if (status == kStatusDone)
            return R::success;
        if (!isBusy(status))
            return R::deviceFailure;
    }
    return R::deviceBusy;
}

int QvPlatform2500::runCommand(QvDevice *device, quint16 dataSize, quint16 command, const quint8 *data,
                               quint8 *reply) const
{
    Report request {};
    std::fill_n(reply, kReportLength, quint8(0));
    const int formed = formCommandPacket(0, 0, dataSize, command, data, request.data());
    if (formed != 0)
        return formed;
    const int result = processCommand(request.data(), device, reply);
    if (result != 0)
        return result;
    return getProcessID(reply) == processID() ? R::success : R::transactionMismatch;
}

int QvPlatform2500::pollPacket(QvDevice *device, quint8 *reply) const
{
    std::fill_n(reply, kReportLength, quint8(0));
    qint64 length = kReportLength;
    for (int read = 0; read < kPollLimit; ++read) {
        if (device->readReply(std::span<quint8>(reply, kReportLength), &length, kFeatureReport, 0) != 0)
            return R::deviceFailure;
        const quint8 status = getStatus(reply);
        if (isBusy(status))
            continue;
        if (status != kStatusDone)
            return R::deviceFailure;
        return getProcessID(reply) == processID() ? R::success : R::transactionMismatch;
    }
    return R::deviceFailure;
}

template <typename Sink>
int QvPlatform2500::readPackets(QvDevice *device, quint16 dataSize, quint16 command, Sink &&sink) const
{
    std::array<quint8, kDataLength> data {};
    Report request {};
    const int formed = formCommandPacket(0, kMultiPacketRequest, dataSize, command, data.data(), request.data());
    if (formed != 0)
        return formed;
    const int sent = sendMoreCommands(request.data(), device);
    if (sent != 0)
        return sent;
    Report reply {};
    for (int index = 0;; ++index) {
        const int polled = pollPacket(device, reply.data());
        if (polled != 0)
            return polled;
        // A size beyond the report's data area is a broken answer.
        if (getDataSize(reply.data()) > kDataLength)
            return R::deviceFailure;
        const int taken = sink(index, reply.data());
        if (taken != 0)
            return taken;
        if (getPacketNumber(reply.data()) == 0)
            return R::success;
    }
}

int QvPlatform2500::getLayoutInfoForDevice(quint16 productID, quint8 *reply) const
{
    if (!reply)
        return R::missingBuffer;
    const std::unique_ptr<QvLayoutQueryLink> link = QvLayoutQueryLink::open(QvLayoutQueryLink::vendorID(), productID);
    if (!link)
        return R::invalidPacket;

    std::array<quint8, kDataLength> data {};
    Report request {};
    const int formed = formCommandPacket(0, 0, 2, 0x0086, data.data(), request.data());
    if (formed != 0)
        return formed;

    Report answer {};
    bool answered = false;
    qv::Clock &clock = qv::Clock::current();
    for (int attempt = 0; attempt < kLayoutAttempts && !answered; ++attempt) {
        if (link->setFeatureReport(0, request) != 0)
            continue;
        const auto sentAt = clock.now();
        for (int read = 0; read < kLayoutReadsPerAttempt; ++read) {
            qint64 length = kReportLength;
            (void)link->getFeatureReport(0, answer, &length);
            if (getStatus(answer.data()) == kStatusDone && answer[kCommand + 1] == 0x86) {
                answered = true;
                break;
            }
            if (clock.now() - sentAt >= kLayoutReadWindow)
                break;
        }
    }
    if (!answered)
        return R::invalidPacket;
    if (validateData(answer.data()) != 0)
        return R::transactionMismatch;
    reply[0] = getData(answer.data())[0];
    reply[1] = getData(answer.data())[1];
    return R::success;
}

// --- commands ---------------------------------------------------------------

int QvPlatform2500::getSerialNumber(const QvPlatform &platform, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkArguments(device, reply))
        return checked;
    const P &p = asPlatform2500(platform);
    std::array<quint8, kDataLength> data {};
    Report answer {};
    const int result = p.runCommand(device, 22, 0x0082, data.data(), answer.data());
    if (result != 0)
        return result;
    if (answer[kCommand + 1] != 0x82)
        return R::deviceFailure;
    std::memcpy(reply, p.getData(answer.data()), 22);
    return R::success;
}

int QvPlatform2500::getKeyboardLayout(const QvPlatform &platform, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkArguments(device, reply))
        return checked;
    return asPlatform2500(platform).getLayoutInfoForDevice(device->pid(), reply);
}

int QvPlatform2500::setDeviceCapabilitiesDescription(const QvPlatform &platform, QvDevice *device,
                                                     const quint8 *parameters, quint8 *)
{
    if (const int checked = checkArguments(device, parameters))
        return checked;
    quint16 length = 0;
    std::memcpy(&length, parameters + kDataLength, sizeof length);
    // One report carries 80 data bytes.
    if (length > kDataLength)
        return R::invalidPacket;
    std::array<quint8, kDataLength> data {};
    std::memcpy(data.data(), parameters, length);
    Report answer {};
    return asPlatform2500(platform).runCommand(device, length, 0x0000, data.data(), answer.data());
}

int QvPlatform2500::getDeviceCapabilitiesDescription(const QvPlatform &platform, QvDevice *device, const quint8 *,
                                                     quint8 *reply)
{
    if (const int checked = checkArguments(device, reply))
        return checked;
    const P &p = asPlatform2500(platform);
    std::array<quint8, kDataLength> data {};
    Report answer {};
    const int result = p.runCommand(device, 255, 0x0080, data.data(), answer.data());
    if (result != 0)
        return result;
    std::memcpy(reply, p.getData(answer.data()), kDataLength);
    const quint16 length = kDataLength;
    std::memcpy(reply + kDataLength, &length, sizeof length);
    return R::success;
}

int QvPlatform2500::setDongleFirmwareVersion(const QvPlatform &, QvDevice *, const quint8 *, quint8 *)
{
    return R::success;
}

int QvPlatform2500::setSingleButtonFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                        quint8 *)
{
    if (const int checked = checkArguments(device, parameters))
        return checked;
    std::array<quint8, kDataLength> data {};
    std::memcpy(data.data(), parameters, 5);
    data[5] = parameters[6];
    Report answer {};
    return asPlatform2500(platform).runCommand(device, 6, 0x0200, data.data(), answer.data());
}

int QvPlatform2500::getSingleButtonFunc(const QvPlatform &platform, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkArguments(device, reply))
        return checked;
    const P &p = asPlatform2500(platform);
    std::array<quint8, kDataLength> data {};
    Report answer {};
    const int result = p.runCommand(device, 6, 0x0280, data.data(), answer.data());
    if (result != 0)
        return result;
    const quint8 *d = p.getData(answer.data());
    std::memcpy(reply, d, 5);
    reply[6] = d[5];
    return R::success;
}

int QvPlatform2500::setSingleLEDBrightness(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                           quint8 *)
{
    if (const int checked = checkArguments(device, parameters))
        return checked;
    std::array<quint8, kDataLength> data {};
    data[0] = parameters[0];
    data[1] = parameters[1] == 0x12 ? quint8(0x05) : parameters[1];
    data[2] = parameters[2];
    Report answer {};
    return asPlatform2500(platform).runCommand(device, 3, 0x0303, data.data(), answer.data());
}

int QvPlatform2500::setSingleLEDExtendedPulsatingEffectParam(const QvPlatform &platform, QvDevice *device,
                                                             const quint8 *parameters, quint8 *)
{
    if (const int checked = checkArguments(device, parameters))
        return checked;
    std::array<quint8, kDataLength> data {};
    std::memcpy(data.data(), parameters, 3);
    const int colours = parameters[2];
    quint16 size = 0;
    if (colours >= 1 && colours <= 5) {
        std::memcpy(data.data() + 3, parameters + 3, std::size_t(3 * colours));
        size = quint16(3 + 3 * colours);
    }
    Report answer {};
    return asPlatform2500(platform).runCommand(device, size, 0x030E, data.data(), answer.data());
}

int QvPlatform2500::setSingleDPIClassData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                          quint8 *)
{
    if (const int checked = checkArguments(device, parameters))
        return checked;
    std::array<quint8, kDataLength> data {};
    std::memcpy(data.data(), parameters, 3);
    for (std::size_t k = 1; k <= 5; ++k)
        std::memcpy(data.data() + 4 * k, parameters + 3 * k, 3);
    Report answer {};
    return asPlatform2500(platform).runCommand(device, 23, 0x0403, data.data(), answer.data());
}

int QvPlatform2500::getSingleDPIClassData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                          quint8 *reply)
{
    if (const int checked = checkArguments(device, reply))
        return checked;
    const P &p = asPlatform2500(platform);
    std::array<quint8, kDataLength> data {};
    if (parameters)
        data[0] = parameters[0];
    Report answer {};
    const int result = p.runCommand(device, 23, 0x0483, data.data(), answer.data());
    if (result != 0)
        return result;
    const quint8 *d = p.getData(answer.data());
    std::memcpy(reply, d, 3);
    for (std::size_t k = 1; k <= 5; ++k)
        std::memcpy(reply + 3 * k, d + 4 * k, 3);
    return R::success;
}

int QvPlatform2500::getProfileIdList(const QvPlatform &platform, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkArguments(device, reply))
        return checked;
    const P &p = asPlatform2500(platform);
    std::fill(reply + 1, reply + kReplyLength, quint8(0));
    std::size_t appended = 0;
    return p.readPackets(device, 2, 0x0581, [&](int index, const quint8 *packet) {
        const std::size_t size = p.getDataSize(packet);
        if (appended + size > kReplyLength - 1)
            return int(R::replyTooLong);
        const quint8 *d = p.getData(packet);
        std::size_t from = 0;
        if (index == 0 && size > 0) {
            reply[0] = d[0];
            from = 1;
        }
        for (std::size_t i = from; i < size; ++i)
            reply[1 + appended++] = d[i];
        return int(R::success);
    });
}

int QvPlatform2500::getProfileName(const QvPlatform &platform, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkArguments(device, reply))
        return checked;
    const P &p = asPlatform2500(platform);
    std::fill(reply + 2, reply + kReplyLength, quint8(0));
    constexpr std::size_t kMaxCharacters = (kReplyLength - 2) / 2;
    std::size_t characters = 0;
    return p.readPackets(device, 4, 0x0585, [&](int index, const quint8 *packet) {
        const std::size_t size = p.getDataSize(packet);
        const std::size_t pairs = (size + 1) / 2;
        if (characters + pairs > kMaxCharacters)
            return int(R::replyTooLong);
        const quint8 *d = p.getData(packet);
        std::size_t from = 0;
        if (index == 0) {
            reply[0] = d[0];
            reply[1] = d[1];
            from = 2;
        }
        // An odd last byte pairs with the data byte after it (still inside
        // the 80-byte area, as size is at most 80).
        for (std::size_t i = from; i < size; i += 2) {
            reply[2 + 2 * characters] = d[i + 1];
            reply[3 + 2 * characters] = d[i];
            ++characters;
        }
        return int(R::success);
    });
}

int QvPlatform2500::setProfileName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkArguments(device, parameters))
        return checked;
    const P &p = asPlatform2500(platform);
    // The parameters hold at most 127 characters after the two header bytes.
    const std::size_t characters = std::min<std::size_t>(parameters[1], (kReplyLength - 2) / 2);
    std::array<quint8, kReplyLength> stream {};
    stream[0] = parameters[0];
    stream[1] = parameters[1];
    for (std::size_t i = 0; i < characters; ++i) {
        stream[2 + 2 * i] = parameters[3 + 2 * i];
        stream[3 + 2 * i] = parameters[2 + 2 * i];
    }
    const std::size_t length = 2 + 2 * characters;
    // Longer streams go out as consecutive reports of at most 80 bytes.
    for (std::size_t offset = 0; offset < length; offset += kDataLength) {
        const std::size_t piece = std::min(kDataLength, length - offset);
        std::array<quint8, kDataLength> data {};
        std::memcpy(data.data(), stream.data() + offset, piece);
        Report answer {};
        const int result = p.runCommand(device, quint16(piece), 0x0505, data.data(), answer.data());
        if (result != 0)
            return result;
    }
    return R::success;
}

int QvPlatform2500::setBatteryLevel(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkArguments(device, parameters))
        return checked;
    std::array<quint8, kDataLength> data {};
    data[0] = parameters[1];
    Report answer {};
    return asPlatform2500(platform).runCommand(device, 1, 0x0700, data.data(), answer.data());
}

int QvPlatform2500::setAllAudioChannelsState(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                             quint8 *)
{
    if (const int checked = checkArguments(device, parameters))
        return checked;
    quint16 length = 0;
    std::memcpy(&length, parameters, sizeof length);
    if (length > kDataLength)
        return R::invalidPacket;
    std::array<quint8, kDataLength> data {};
    std::memcpy(data.data(), parameters + 2, length);
    Report answer {};
    return asPlatform2500(platform).runCommand(device, 80, 0x0800, data.data(), answer.data());
}

int QvPlatform2500::getAllAudioChannelsState(const QvPlatform &platform, QvDevice *device, const quint8 *,
                                             quint8 *reply)
{
    if (const int checked = checkArguments(device, reply))
        return checked;
    const P &p = asPlatform2500(platform);
    std::array<quint8, kDataLength> data {};
    Report answer {};
    const int result = p.runCommand(device, 80, 0x0880, data.data(), answer.data());
    if (result != 0)
        return result;
    const quint16 length = p.getDataSize(answer.data());
    // The device's size must fit the report's data area.
    if (length > kDataLength)
        return R::deviceFailure;
    std::memcpy(reply, &length, sizeof length);
    std::memcpy(reply + 2, p.getData(answer.data()), length);
    return R::success;
}

int QvPlatform2500::setCombinedCall(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    if (const int checked = checkArguments(device, parameters))
        return checked;
    std::array<quint8, kDataLength> data {};
    Report answer {};
    return asPlatform2500(platform).runCommand(device, 4, 0x200C, data.data(), answer.data());
}

int QvPlatform2500::getCombinedCall(const QvPlatform &platform, QvDevice *device, const quint8 *, quint8 *reply)
{
    if (const int checked = checkArguments(device, reply))
        return checked;
    std::array<quint8, kDataLength> data {};
    Report answer {};
    return asPlatform2500(platform).runCommand(device, 4, 0x280C, data.data(), answer.data());
}
