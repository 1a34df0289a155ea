#include "engine/devices/platforms/QvPlatform4052.h"

const QvPlatform &QvPlatform4052::instance()
{
    static const QvPlatform4052 platform;
    return platform;
}

void QvPlatform4052::prismelEffectHead(const quint8 *p, Data &data) const
{
    data[0] = 0;
    data[1] = p[1];
}

std::size_t QvPlatform4052::prismelShortEffect(const quint8 *p, quint8 effect, Data &data) const
{
    data[0] = 1;
    data[1] = p[1];
    data[2] = effect;
    return 6;
}
