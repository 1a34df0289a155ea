#pragma once
// Headsets of platform 0xC200: side tone through a register write, serial
// number and edition through the info request (output report 50, answer
// input report 48).

#include "engine/devices/platforms/QvPlatformVardel.h"

class QvPlatformVardel1000 : public QvPlatformVardel
{
public:
    static constexpr quint32 kInfoReportID = 50;
    static constexpr quint32 kInfoAnswerID = 48;

    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] Command command(QvPlatformMethod method) const override;

    [[nodiscard]] virtual quint16 sideToneRegister() const { return 0x1277; }

    static int getSerialNumber(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getKeyboardLayout(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply);
    static int setMicSideToneGain(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                  quint8 *reply);

protected:
    QvPlatformVardel1000() = default;
};
