#include "apps/updater/MainClasses/QvDeviceQueries.h"

#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/QvAvnerasFirmWare.h"
#include "apps/updater/QvVardel3000HidFirmWare.h"
#include "apps/updater/QvVardelFirmWare.h"
#include "platform/foundation/Clock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qv::updater {

namespace {

constexpr std::chrono::milliseconds kTransferTimeLimit {1000};
constexpr std::chrono::milliseconds kReadPause {100};
constexpr std::chrono::milliseconds kEditionReadWindow {500};

constexpr quint16 kGetMode = 0x0084;
constexpr quint16 kSetMode = 0x0004;
constexpr quint16 kGetSerial = 0x0082;
constexpr quint16 kGetVersion = 0x0087;
constexpr quint16 kGetEdition = 0x0086;

constexpr int kModeReads = 1000;
constexpr int kVersionReads = 1000;
constexpr int kSerialReads = 20;
constexpr int kEditionTries = 21;
constexpr int kEditionReads = 6;

constexpr std::size_t kStatus = 0;
constexpr std::size_t kCommandID = 7;
constexpr std::size_t kData = 8;
constexpr std::size_t kChecksum = 88;
constexpr std::size_t kSerialEnd = 30; // data bytes 8 to 29

constexpr quint8 kModeFailure = 1;

} // namespace

QvDeviceQueries::QvDeviceQueries(std::shared_ptr<qv::hid::HidBackend> backend, quint16 vendorID,
                                 const QvDeviceInfo &deviceInfo)
    : _backend(std::move(backend)), _vendorID(vendorID), _deviceInfo(deviceInfo)
{
}

void QvDeviceQueries::formPacket(quint16 packetNumber, quint8 status, quint16 dataSize, quint16 command,
                                 std::span<const quint8, kDataSize> data, Packet &result)
{
    result.fill(0);
    result[0] = status;
    result[1] = 0;
    result[2] = quint8(packetNumber >> 8);
    result[3] = quint8(packetNumber);
    result[4] = quint8(dataSize >> 8);
    result[5] = quint8(dataSize);
    result[6] = quint8(command >> 8);
    result[7] = quint8(command);
    std::copy(data.begin(), data.end(), result.begin() + kData);
    result[kChecksum] = computeCheckSum(result);
}

quint8 QvDeviceQueries::computeCheckSum(const Packet &packet)
{
    quint8 sum = 0;
    for (std::size_t i = 0; i < kChecksum; ++i)
        sum ^= packet[i];
    return sum;
}

quint8 QvDeviceQueries::validateData(const Packet &packet)
{
    quint8 sum = 0;
    for (std::size_t i = 2; i < kChecksum; ++i)
        sum ^= packet[i];
    return sum ^ packet[kChecksum];
}

std::unique_ptr<qv::hid::HidDevice> QvDeviceQueries::openDevice(quint16 productId) const
{
    if (!_backend)
        return nullptr;
    for (const qv::hid::HidDeviceInfo &entry : _backend->enumerate(_vendorID))
        if (entry.vendorID == _vendorID && entry.productID == productId)
            return _backend->open(entry.id);
    return nullptr;
}

bool QvDeviceQueries::send(qv::hid::HidDevice &device, quint16 command, quint16 dataSize, std::span<const quint8> data)
{
    std::array<quint8, kDataSize> bytes {};
    std::copy_n(data.begin(), std::min(data.size(), bytes.size()), bytes.begin());
    Packet packet {};
    formPacket(0, 0, dataSize, command, bytes, packet);
    return device.setReport(qv::hid::feature, 0, packet, kTransferTimeLimit);
}

int QvDeviceQueries::read(qv::hid::HidDevice &device, Packet &answer)
{
    qv::Clock::current().sleepFor(kReadPause);
    // The answer comes with the 0 of the unnumbered report in front.
    const std::optional<QByteArray> bytes = device.getReport(qv::hid::feature, 0, kPacketSize + 1, kTransferTimeLimit);
    if (!bytes || bytes->size() < 1)
        return kReadFailed;
    answer.fill(0);
    const std::size_t size = std::min<std::size_t>(kPacketSize, std::size_t(bytes->size()) - 1);
    std::memcpy(answer.data(), bytes->constData() + 1, size);
    return 0;
}

std::optional<QvDeviceQueries::Packet> QvDeviceQueries::readUntilReady(qv::hid::HidDevice &device, int attempts)
{
    Packet answer {};
    int result = kReadFailed;
    for (int i = 0; i < attempts; ++i) {
        result = read(device, answer);
        if (result == 0 && answer[kStatus] == kReady)
            return answer;
    }
    if (result == 0)
        return answer;
    return std::nullopt;
}

bool QvDeviceQueries::connectToDevice(quint16 productId)
{
    const auto device = openDevice(productId);
    if (!device || !send(*device, kGetMode, 2))
        return false;
    const std::optional<Packet> answer = readUntilReady(*device, kModeReads);
    if (!answer)
        return false;
    for (quint8 byte : *answer)
        std::printf("%.2x ", byte);
    std::printf("\n");
    std::fflush(stdout);
    const quint8 mode = (*answer)[kData];
    if (mode != 0 && mode != 3)
        return false;
    static constexpr quint8 kBootloaderMode[] = {0x01, 0x00};
    return send(*device, kSetMode, 2, kBootloaderMode);
}

quint8 QvDeviceQueries::getFWDeviceMode(quint16 productId)
{
    const auto device = openDevice(productId);
    if (!device || !send(*device, kGetMode, 2))
        return kModeFailure;
    const std::optional<Packet> answer = readUntilReady(*device, kModeReads);
    return answer ? (*answer)[kData] : kModeFailure;
}

QString QvDeviceQueries::getSerialNumber(quint16 productId)
{
    if (QvHeadsetFirmWare::isPlatformOf(_deviceInfo, productId, QvVardel3000HidFirmWare::kPlatform))
        return QvVardel3000HidFirmWare({_backend, _vendorID, &_deviceInfo}).requestSerialNumberForProduct(productId);
    const auto device = openDevice(productId);
    if (!device || !send(*device, kGetSerial, 22))
        return {};
    for (int i = 0; i < kSerialReads; ++i) {
        Packet answer {};
        if (read(*device, answer) != 0 || answer[kStatus] != kReady || answer[kCommandID] != quint8(kGetSerial))
            continue;
        QString serial;
        for (std::size_t at = kData; at < kSerialEnd && answer[at] != 0; ++at)
            serial.append(QChar::fromLatin1(char(answer[at])));
        return serial.isEmpty() ? QString() : serial;
    }
    return {};
}

QString QvDeviceQueries::getFWVersion(quint16 productId)
{
    const auto device = openDevice(productId);
    if (!device || !send(*device, kGetVersion, 2))
        return {};
    const std::optional<Packet> answer = readUntilReady(*device, kVersionReads);
    if (!answer || validateData(*answer) != 0)
        return {};
    return QString::asprintf("%d.%02d.%02d", (*answer)[kData], (*answer)[kData + 1], (*answer)[kData + 2]);
}

QString QvDeviceQueries::getDeviceEditionId(quint16 productId)
{
    const QvHeadsetFirmWare::Access access {_backend, _vendorID, &_deviceInfo};
    if (QvHeadsetFirmWare::isPlatformOf(_deviceInfo, productId, QvAvnerasFirmWare::kPlatform))
        return QString::number(QvAvnerasFirmWare(access).requestEditionIdForProduct(productId));
    if (QvHeadsetFirmWare::isPlatformOf(_deviceInfo, productId, QvVardelFirmWare::kPlatform))
        return QString::number(QvVardelFirmWare(access).requestEditionIdForProduct(productId));
    if (QvHeadsetFirmWare::isPlatformOf(_deviceInfo, productId, QvVardel3000HidFirmWare::kPlatform))
        return QString::number(QvVardel3000HidFirmWare(access).requestEditionIdForProduct(productId));

    const auto device = openDevice(productId);
    if (!device)
        return {};
    qv::Clock &clock = qv::Clock::current();
    for (int attempt = 0; attempt < kEditionTries; ++attempt) {
        if (!send(*device, kGetEdition, 2))
            continue;
        const qv::Clock::TimePoint sent = clock.now();
        for (int i = 0; i < kEditionReads; ++i) {
            Packet answer {};
            if (read(*device, answer) == 0 && answer[kStatus] == kReady && answer[kCommandID] == quint8(kGetEdition))
                return validateData(answer) != 0 ? QString() : QString::number(answer[kData + 1]);
            if (clock.now() - sent >= kEditionReadWindow)
                break;
        }
    }
    return QStringLiteral("0");
}

} // namespace qv::updater
