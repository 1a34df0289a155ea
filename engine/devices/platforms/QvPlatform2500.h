#pragma once
// Platform 0x2500: one 90-byte feature report (id 0) per exchange. The
// engine writes a request and reads the report back until the device marks
// it done.
//
//   0 status | 1 transaction id | 2-3 packet number | 4-5 data size |
//   6-7 command | 8-87 data | 88 checksum | 89 reserved   (big-endian)
//
// The class holds no state; its one object (instance()) stands for the
// class. The framing operations are virtual members of that object and
// every command reaches the report only through them, called on the class
// the command was dispatched to: a later generation derives, overrides a
// framing operation, and every inherited command follows. Commands are
// static functions of the QvPlatform::Command shape, listed per class in a
// constexpr table; command() looks in the class's own table and then in its
// base's.

#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvPlatform.h"

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <span>

class QvDevice;

class QvPlatform2500 : public QvPlatform
{
public:
    static constexpr std::size_t kReportLength = 90;
    static constexpr std::size_t kDataLength = 80;
    static constexpr std::size_t kReplyLength = 256;
    static constexpr int kPollLimit = 1000;
    static constexpr quint16 kMultiPacketRequest = 0xFFFF;
    static constexpr int kFeatureReport = 2;
    static constexpr int kLayoutAttempts = 21;
    static constexpr int kLayoutReadsPerAttempt = 6;

    using Report = std::array<quint8, kReportLength>;

    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] Command command(QvPlatformMethod method) const override;

    // --- report operations -------------------------------------------------
    // 255 when data (80 bytes) or packet (90 bytes, zeroed) is missing.
    [[nodiscard]] virtual int formCommandPacket(quint8 status, quint16 packetNumber, quint16 dataSize,
                                                quint16 command, const quint8 *data, quint8 *packet) const;
    [[nodiscard]] virtual quint8 processID() const;
    [[nodiscard]] virtual quint8 computeCheckSum(const quint8 *packet) const;
    // 0 when the reply is intact.
    [[nodiscard]] virtual quint8 validateData(const quint8 *reply) const;
    [[nodiscard]] virtual quint8 getStatus(const quint8 *report) const;
    [[nodiscard]] virtual quint8 getProcessID(const quint8 *report) const;
    [[nodiscard]] virtual quint16 getPacketNumber(const quint8 *report) const;
    [[nodiscard]] virtual quint16 getDataSize(const quint8 *report) const;
    [[nodiscard]] virtual quint16 getCommand(const quint8 *report) const;
    [[nodiscard]] virtual const quint8 *getData(const quint8 *report) const;

    // --- exchange operations -----------------------------------------------
    // Sends the request, polls until a final status.
    [[nodiscard]] virtual int processCommand(const quint8 *request, QvDevice *device, quint8 *reply) const;
    [[nodiscard]] virtual int sendMoreCommands(const quint8 *request, QvDevice *device) const;
    [[nodiscard]] virtual int receivedMoreReplies(quint8 *reply, QvDevice *device) const;
    // Keyboard layout over a link of its own (QvLayoutQueryLink); reply: 2 bytes.
    [[nodiscard]] virtual int getLayoutInfoForDevice(quint16 productID, quint8 *reply) const;

    // The common pattern of one command: form a request from the 80 data
    // bytes (status 0, packet number 0), exchange it and check the
    // transaction id. reply receives the device's report.
    [[nodiscard]] int runCommand(QvDevice *device, quint16 dataSize, quint16 command, const quint8 *data,
                                 quint8 *reply) const;

    // The commands that are more than a plain byte copy; the plain ones are
    // listed in the table only.
    static int getSerialNumber(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getKeyboardLayout(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply);
    static int setDeviceCapabilitiesDescription(const QvPlatform &platform, QvDevice *device,
                                                const quint8 *parameters, quint8 *reply);
    static int getDeviceCapabilitiesDescription(const QvPlatform &platform, QvDevice *device,
                                                const quint8 *parameters, quint8 *reply);
    static int setDongleFirmwareVersion(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                        quint8 *reply);
    static int setSingleButtonFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                   quint8 *reply);
    static int getSingleButtonFunc(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                   quint8 *reply);
    static int setSingleLEDBrightness(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                      quint8 *reply);
    static int setSingleLEDExtendedPulsatingEffectParam(const QvPlatform &platform, QvDevice *device,
                                                        const quint8 *parameters, quint8 *reply);
    static int setSingleDPIClassData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                     quint8 *reply);
    static int getSingleDPIClassData(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                     quint8 *reply);
    static int getProfileIdList(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                quint8 *reply);
    static int getProfileName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int setProfileName(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int setBatteryLevel(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int setAllAudioChannelsState(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                        quint8 *reply);
    static int getAllAudioChannelsState(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                        quint8 *reply);
    static int setCombinedCall(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getCombinedCall(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);

    // A write of size bytes whose data are parameters 0..count-1.
    template <quint16 Code, quint16 Size, int Count>
    static int writeBytes(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    // A read whose request carries Selector optional parameter bytes and whose
    // answer's first Count data bytes go to the reply.
    template <quint16 Code, quint16 Size, int Selector, int Count>
    static int readBytes(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);

protected:
    QvPlatform2500() = default;
    // Multi-packet read: sends the request once, then hands each reply packet
    // to the sink (index, report) until packet number 0. The sink answers 0
    // or a result code that ends the read. Defined beside the commands
    // (QvPlatform2500.cpp).
    template <typename Sink>
    int readPackets(QvDevice *device, quint16 dataSize, quint16 command, Sink &&sink) const;
    // One reply packet of a multi-packet read: 0, 244 or 253.
    int pollPacket(QvDevice *device, quint8 *reply) const;
};

// The platform class a command was called on, as the 0x2500 family.
[[nodiscard]] inline const QvPlatform2500 &asPlatform2500(const QvPlatform &platform)
{
    return static_cast<const QvPlatform2500 &>(platform);
}

template <quint16 Code, quint16 Size, int Count>
int QvPlatform2500::writeBytes(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *)
{
    static_assert(Count >= 0 && Count <= int(kDataLength));
    if (!device)
        return QvCommandResult::noPlatform;
    if (!parameters)
        return QvCommandResult::missingBuffer;
    std::array<quint8, kDataLength> data {};
    for (int i = 0; i < Count; ++i)
        data[std::size_t(i)] = parameters[i];
    Report reply {};
    return asPlatform2500(platform).runCommand(device, Size, Code, data.data(), reply.data());
}

template <quint16 Code, quint16 Size, int Selector, int Count>
int QvPlatform2500::readBytes(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply)
{
    static_assert(Count >= 0 && Count <= int(kDataLength) && Selector >= 0 && Selector <= int(kDataLength));
    if (!device)
        return QvCommandResult::noPlatform;
    if (!reply)
        return QvCommandResult::missingBuffer;
    std::array<quint8, kDataLength> data {};
    if (parameters) {
        for (int i = 0; i < Selector; ++i)
            data[std::size_t(i)] = parameters[i];
    }
    const QvPlatform2500 &p = asPlatform2500(platform);
    Report answer {};
    const int result = p.runCommand(device, Size, Code, data.data(), answer.data());
    if (result != 0)
        return result;
    const quint8 *d = p.getData(answer.data());
    for (int i = 0; i < Count; ++i)
        reply[i] = d[i];
    return 0;
}
