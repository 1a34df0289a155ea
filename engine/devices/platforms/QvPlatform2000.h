#pragma once
// Platform 0x2000: 90-byte feature reports (id 0) carrying on-board profile
// data; the engine polls the answer's status byte.
//
//   0 flag (1) | 1 status | 2 read/write | 3 command | 4 data length |
//   5-6 packet number | 7 0 | 8.. data | 88 checksum | 89 0x01
//
// No state; instance() stands for the class.

#include "engine/devices/QvPlatform.h"

#include <QtGlobal>

#include <cstddef>

class QvDevice;

class QvPlatform2000 final : public QvPlatform
{
public:
    static constexpr std::size_t kReportLength = 90;
    static constexpr std::size_t kDataCapacity = 80;
    static constexpr int kPollLimit = 1000;
    static constexpr std::size_t kProfileDataLength = 72;
    static constexpr quint8 kWrite = 0;
    static constexpr quint8 kRead = 1;

    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] Command command(QvPlatformMethod method) const override;

    // 255 and nothing built when packet or data is missing or the data does
    // not fit the report.
    [[nodiscard]] static int formCommandPacket(quint8 flag, quint8 status, quint8 readWrite, quint8 command,
                                               quint8 dataLength, quint16 packetNumber, const quint8 *data,
                                               quint8 *packet);
    [[nodiscard]] static int processCommand(const quint8 *packet, QvDevice *device, quint8 *answer);
    // XOR of bytes 2 to 87.
    [[nodiscard]] static quint8 computeCheckSum(const quint8 *packet);

    static int setGlobalSettingForActiveProfile(const QvPlatform &platform, QvDevice *device,
                                                const quint8 *parameters, quint8 *reply);
    static int setProfileData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getProfileData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    // Not reached by any command code.
    static int deleteProfileData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply);
    static int setCallbackState(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);

private:
    QvPlatform2000() = default;
};
