#pragma once
// Wireless headsets of platform 0xC100. Every request and answer is the
// 64-byte feature report 255; answers carry 0xFE at byte 3. Lighting goes
// as an 18-byte inner packet with an XOR checksum. Most commands first
// check that the headset is linked to its receiver.

#include "engine/devices/QvPlatform.h"

#include <QtGlobal>

#include <array>
#include <span>

class QvPlatformAvnera : public QvPlatform
{
public:
    static constexpr int kFeatureReport = 2;
    static constexpr quint32 kReportID = 255;
    static constexpr int kReportLength = 64;
    static constexpr int kPacketLength = 18;
    static constexpr quint8 kAnswerMarker = 0xFE;
    static constexpr int kReadAttempts = 1000;
    static constexpr int kLinkAttempts = 5;

    using Report = std::array<quint8, kReportLength>;

    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] Command command(QvPlatformMethod method) const override;

    [[nodiscard]] static constexpr quint8 processID() { return 0; }
    // 255 and nothing built without data or packet, or with more than 9
    // data bytes.
    [[nodiscard]] static int formCommandPacket(quint8 firstArgument, quint16 packetNumber, quint8 dataSize,
                                               quint16 command, const quint8 *data, quint8 *packet);
    // XOR of bytes 2 to 16 of the 18-byte packet.
    [[nodiscard]] static quint8 computeCheckSum(const quint8 *packet);
    // The report of a request given by its leading bytes; the rest is 0.
    [[nodiscard]] static Report request(std::span<const quint8> bytes);
    // The lighting effect report for the 0x030A parameters; 255 for bad
    // packet arguments.
    [[nodiscard]] static int lightingEffectReport(const quint8 *parameters, Report &report);
    // Up to 1000 reads until the marker; 253 when it never came.
    [[nodiscard]] static int readAnswer(QvDevice *device, Report &answer);
    [[nodiscard]] static bool getActiveDevice(QvDevice *device);

    static int getLinkStatus(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getFirmwareVersion(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                  quint8 *reply);
    static int getSerialNumber(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getKeyboardLayout(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply);
    static int setMicSideToneGain(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                  quint8 *reply);
    static int getBatteryLevel(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getDeviceChargingStatus(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                       quint8 *reply);
    static int setSingleLEDOnOff(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply);
    static int setKBLEDEffects(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);

protected:
    QvPlatformAvnera() = default;
};
