#include "engine/devices/platforms/QvPlatform4051.h"

const QvPlatform &QvPlatform4051::instance()
{
    static const QvPlatform4051 platform;
    return platform;
}

void QvPlatform4051::prismelEffectHead(const quint8 *, Data &data) const
{
    data[0] = 0;
    data[1] = 0;
}

std::size_t QvPlatform4051::prismelShortEffect(const quint8 *, quint8 effect, Data &data) const
{
    data[0] = 1;
    data[1] = 0;
    data[2] = effect;
    return 6;
}

void QvPlatform4051::prismelBrightness(const quint8 *p, Data &data) const
{
    data[0] = p[0];
    data[1] = 0;
    data[2] = p[2];
}
