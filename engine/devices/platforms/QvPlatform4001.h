#pragma once
// Platform 0x4001: the 0x4000 lighting without the audio commands; the
// zone prefix and the row's first byte are fixed.

#include "engine/devices/platforms/QvPlatform4000.h"

class QvPlatform4001 : public QvPlatform4000
{
public:
    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] Command command(QvPlatformMethod method) const override;
    void prismelEffectHead(const quint8 *parameters, Data &data) const override;
    [[nodiscard]] std::size_t prismelShortEffect(const quint8 *parameters, quint8 effect, Data &data) const override;
    [[nodiscard]] quint8 prismelRowFirstByte(const quint8 *parameters) const override;
    void prismelBrightness(const quint8 *parameters, Data &data) const override;

protected:
    QvPlatform4001() = default;
};
