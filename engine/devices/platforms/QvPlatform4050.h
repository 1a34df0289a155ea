#pragma once
// Platform 0x4050: the 0x4000 commands with a six-byte short effect form.

#include "engine/devices/platforms/QvPlatform4000.h"

class QvPlatform4050 : public QvPlatform4000
{
public:
    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] std::size_t prismelShortEffect(const quint8 *parameters, quint8 effect, Data &data) const override;

protected:
    QvPlatform4050() = default;
};
