#pragma once
// Headsets of platform 0xC000: LED registers written through output report
// 4 and read back through input report 5. The later generations derive from
// this class and redefine their register addresses and their own commands.

#include "engine/devices/QvPlatform.h"

#include <QtGlobal>

#include <span>

class QvPlatformVardel : public QvPlatform
{
public:
    static constexpr int kInputReport = 0;
    static constexpr int kOutputReport = 1;
    static constexpr quint32 kRegisterReportID = 4;
    static constexpr quint32 kAnswerReportID = 5;
    static constexpr int kLEDReportLength = 90;
    static constexpr int kShortReportLength = 37;
    static constexpr int kReadAttempts = 1000;

    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] Command command(QvPlatformMethod method) const override;

    // Register addresses of the LED; red, green and blue are consecutive.
    [[nodiscard]] virtual quint16 ledOnOffRegister() const { return 0x1008; }
    [[nodiscard]] virtual quint16 ledBrightnessRegister() const { return 0x15E1; }
    [[nodiscard]] virtual quint16 ledRedRegister() const { return 0x15DE; }

    // Effect byte written to the on/off register for a requested effect.
    [[nodiscard]] static constexpr quint8 ledEffectValue(quint8 effect)
    {
        switch (effect) {
        case 0: return 0x01;
        case 2: return 0x0B;
        case 4: return 0x0D;
        default: return 0x00;
        }
    }

    // Writes one byte to a register in a report of the given length.
    [[nodiscard]] static int writeRegister(QvDevice *device, quint16 address, quint8 value, int reportLength);
    // Reads a register with the 90-byte request and copies the whole answer
    // (90 bytes) into answer. Answers 253 when no answer came within the
    // read attempts.
    [[nodiscard]] static int readAddress(quint16 address, quint8 dataSize, QvDevice *device, quint8 *answer);
    // Sends a request and reads one answer of answerLength bytes from the
    // input report answerID into answer; the answer counts only when the
    // read succeeded and its byte 0 is answerID (otherwise 253, or the
    // read's failure, with answer left alone).
    [[nodiscard]] static int exchange(QvDevice *device, std::span<const quint8> request, quint32 requestID,
                                      quint32 answerID, std::span<quint8> answer);

    static int setSingleLEDOnOff(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int setSingleLEDRGB(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int setSingleLEDEffect(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int setSingleLEDBrightness(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                      quint8 *reply);

protected:
    QvPlatformVardel() = default;

    // The device first (noPlatform), then the command's buffer (missingBuffer).
    [[nodiscard]] static int checkDeviceAndBuffer(const QvDevice *device, const quint8 *buffer);
};
