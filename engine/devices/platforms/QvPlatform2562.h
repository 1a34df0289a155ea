#pragma once
// Platform 0x2562: the 0x2561 lighting with a speed byte in effect 1; on a
// headset of this platform the two direction values are exchanged.

#include "engine/devices/platforms/QvPlatform2561.h"

class QvPlatform2562 : public QvPlatform2561
{
public:
    [[nodiscard]] static const QvPlatform &instance();

    [[nodiscard]] quint8 effectDirection(const QvDevice *device, quint8 direction) const override;
    [[nodiscard]] bool effectCarriesSpeed() const override;

protected:
    QvPlatform2562() = default;
};
