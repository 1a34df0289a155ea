#pragma once
// Headsets of platform 0xC400: LED switch through output report 33 and
// registers of their own. Edition, firmware version and side tone exist
// here but no command code routes to them.

#include "engine/devices/platforms/QvPlatformVardel2000.h"

class QvPlatformVardel3000 : public QvPlatformVardel2000
{
public:
    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] Command command(QvPlatformMethod method) const override;

    quint16 sideToneRegister() const override { return 0x1232; }

    static int setSingleLEDOnOff(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply);
    static int getSerialNumber(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int getKeyboardLayout(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                 quint8 *reply);
    static int getFirmwareVersion(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                  quint8 *reply);

protected:
    QvPlatformVardel3000() = default;
};
