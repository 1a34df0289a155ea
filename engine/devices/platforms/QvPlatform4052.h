#pragma once
// Platform 0x4052: the 0x4051 commands with the LED id in the effect
// request.

#include "engine/devices/platforms/QvPlatform4051.h"

class QvPlatform4052 : public QvPlatform4051
{
public:
    [[nodiscard]] static const QvPlatform &instance();
    void prismelEffectHead(const quint8 *parameters, Data &data) const override;
    [[nodiscard]] std::size_t prismelShortEffect(const quint8 *parameters, quint8 effect, Data &data) const override;

protected:
    QvPlatform4052() = default;
};
