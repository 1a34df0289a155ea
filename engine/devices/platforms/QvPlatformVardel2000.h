#pragma once
// Headsets of platform 0xC300: the LED commands of 0xC000 on their own
// registers, the side tone of 0xC200, register reads of the second form
// (37-byte reports, read code 0x20) and the smart voice pick-up switch.

#include "engine/devices/platforms/QvPlatformVardel1000.h"

#include <span>

class QvPlatformVardel2000 : public QvPlatformVardel1000
{
public:
    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] Command command(QvPlatformMethod method) const override;

    quint16 ledOnOffRegister() const override { return 0x172D; }
    quint16 ledBrightnessRegister() const override { return 0x1744; }
    quint16 ledRedRegister() const override { return 0x1741; }

    // Reads dataSize bytes at the register; the 37-byte answer (data from
    // byte 1) goes to answer when accepted.
    [[nodiscard]] static int readRegister(QvDevice *device, quint16 address, quint8 dataSize,
                                          std::span<quint8> answer);

    static int getSerialNumber(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getKeyboardLayout(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply);
    static int setMicSmartVoicePickUpEnabled(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                             quint8 *reply);
    static int getMicSmartVoicePickUpEnabled(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                             quint8 *reply);

protected:
    QvPlatformVardel2000() = default;
};
