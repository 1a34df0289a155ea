#include "engine/devices/platforms/QvPlatform4050.h"

const QvPlatform &QvPlatform4050::instance()
{
    static const QvPlatform4050 platform;
    return platform;
}

std::size_t QvPlatform4050::prismelShortEffect(const quint8 *p, quint8 effect, Data &data) const
{
    data[0] = p[0];
    data[1] = p[1];
    data[2] = effect;
    return 6;
}
