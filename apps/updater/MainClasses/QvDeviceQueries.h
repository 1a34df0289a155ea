#pragma once
// The updater's questions to one of the maker's devices over the 90-byte
// feature report (report id 0): device mode, the switch into the
// bootloader, serial number, firmware version and edition id; the headsets
// that speak other reports are asked through their own classes. A device is
// opened only when both its vendor id and its product id match. Every
// transfer has a time limit and each read is paced by a pause on the current
// clock, so a query blocks its caller for a while: call it from a device
// queue, not from the main thread. Any one thread at a time.
#include "platform/hid/HidBackend.h"

#include <QString>

#include <array>
#include <memory>
#include <span>

namespace qv::updater {

class QvDeviceInfo;

class QvDeviceQueries
{
public:
    static constexpr std::size_t kPacketSize = 90;
    static constexpr std::size_t kDataSize = 80;
    using Packet = std::array<quint8, kPacketSize>;

    // Status byte of an answer that is ready.
    static constexpr quint8 kReady = 2;
    // Results of a single report read or send.
    static constexpr int kReadFailed = 253;
    static constexpr int kSendFailed = 252;

    QvDeviceQueries(std::shared_ptr<qv::hid::HidBackend> backend, quint16 vendorID, const QvDeviceInfo &deviceInfo);

    // Reads the mode and, in mode 0 or 3, sends the device into its bootloader.
    [[nodiscard]] bool connectToDevice(quint16 productId);
    // 1 when the device cannot be asked.
    [[nodiscard]] quint8 getFWDeviceMode(quint16 productId);
    // Null when there is no answer.
    [[nodiscard]] QString getSerialNumber(quint16 productId);
    // "major.minor.patch" ("%d.%02d.%02d"); null without a valid answer.
    [[nodiscard]] QString getFWVersion(quint16 productId);
    // Decimal text; "0" when the device never answers, null on a bad checksum
    // or when the device cannot be opened.
    [[nodiscard]] QString getDeviceEditionId(quint16 productId);

    // The request packet: status, packet number (big-endian), data size
    // (big-endian), class 0, command id, the 80 data bytes and the checksum.
    static void formPacket(quint16 packetNumber, quint8 status, quint16 dataSize, quint16 command,
                           std::span<const quint8, kDataSize> data, Packet &result);
    // XOR of bytes 0 to 87.
    [[nodiscard]] static quint8 computeCheckSum(const Packet &packet);
    // 0 when the XOR of bytes 2 to 87 equals byte 88.
    [[nodiscard]] static quint8 validateData(const Packet &packet);

    // The first HID entry of the maker with this product id, opened.
    [[nodiscard]] std::unique_ptr<qv::hid::HidDevice> openDevice(quint16 productId) const;

private:
    // Sends the command with the given data bytes; false when the send failed.
    bool send(qv::hid::HidDevice &device, quint16 command, quint16 dataSize, std::span<const quint8> data = {});
    // Pauses, then reads one answer into the packet: 0 or kReadFailed.
    int read(qv::hid::HidDevice &device, Packet &answer);
    // Reads until an answer is ready, at most `attempts` times: the answer
    // when one was ready or the last read succeeded.
    std::optional<Packet> readUntilReady(qv::hid::HidDevice &device, int attempts);

    std::shared_ptr<qv::hid::HidBackend> _backend;
    quint16 _vendorID;
    const QvDeviceInfo &_deviceInfo;
};

} // namespace qv::updater
