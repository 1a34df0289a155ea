#include "engine/devices/platforms/QvPlatform2562.h"

#include "engine/devices/QvDevice.h"

const QvPlatform &QvPlatform2562::instance()
{
    static const QvPlatform2562 platform;
    return platform;
}

quint8 QvPlatform2562::effectDirection(const QvDevice *device, quint8 direction) const
{
    if (device && device->deviceType() == QLatin1String("Headset") && device->protocolVersion() == 0x2562) {
        if (direction == 1)
            return 2;
        if (direction == 2)
            return 1;
        return direction;
    }
    return direction == 0 ? 2 : direction;
}

bool QvPlatform2562::effectCarriesSpeed() const
{
    return true;
}
