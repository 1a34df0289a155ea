#include "engine/devices/platforms/QvPlatform4001.h"

const QvPlatform &QvPlatform4001::instance()
{
    static const QvPlatform4001 platform;
    return platform;
}

QvPlatform::Command QvPlatform4001::command(QvPlatformMethod method) const
{
    return lightingCommand(method);
}

void QvPlatform4001::prismelEffectHead(const quint8 *p, Data &data) const
{
    data[0] = 0;
    data[1] = p[1];
}

std::size_t QvPlatform4001::prismelShortEffect(const quint8 *p, quint8 effect, Data &data) const
{
    data[0] = 1;
    data[1] = p[1];
    data[2] = effect;
    return 3;
}

quint8 QvPlatform4001::prismelRowFirstByte(const quint8 *) const
{
    return 0;
}

void QvPlatform4001::prismelBrightness(const quint8 *p, Data &data) const
{
    data[0] = 0;
    data[1] = p[1];
    data[2] = p[2];
}
