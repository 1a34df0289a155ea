#pragma once
// Platform 0x4051: the effect and brightness requests carry no LED id.

#include "engine/devices/platforms/QvPlatform4050.h"

class QvPlatform4051 : public QvPlatform4050
{
public:
    [[nodiscard]] static const QvPlatform &instance();
    void prismelEffectHead(const quint8 *parameters, Data &data) const override;
    [[nodiscard]] std::size_t prismelShortEffect(const quint8 *parameters, quint8 effect, Data &data) const override;
    void prismelBrightness(const quint8 *parameters, Data &data) const override;

protected:
    QvPlatform4051() = default;
};
