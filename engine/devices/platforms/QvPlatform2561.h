#pragma once
// Platform 0x2561: the 0x2560 commands plus the keyboard lighting commands
// of class 0x03 (a row of per-key colours, the keyboard effect, a zone
// effect).

#include "engine/devices/platforms/QvPlatform2560.h"

#include <QtGlobal>

#include <array>
#include <cstddef>

class QvDevice;

class QvPlatform2561 : public QvPlatform2560
{
public:
    static constexpr int kRowSlots = 22;

    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] Command command(QvPlatformMethod method) const override;

    // The direction byte of effect 1 (the effect with a direction).
    [[nodiscard]] virtual quint8 effectDirection(const QvDevice *device, quint8 direction) const;
    // Whether effect 1 of 0x030A carries the speed byte.
    [[nodiscard]] virtual bool effectCarriesSpeed() const;

    static int setCustomRowRGBColor(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                    quint8 *reply);
    static int setKBLEDEffects(const QvPlatform &platform, QvDevice *device, const quint8 *parameters, quint8 *reply);
    static int setKBLEDExtendedEffects(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                       quint8 *reply);

protected:
    QvPlatform2561() = default;
    // One lighting request: status 0, packet number 0, exchanged once.
    [[nodiscard]] int sendLighting(QvDevice *device, quint16 command, const std::array<quint8, kDataLength> &data,
                                   std::size_t size) const;
};
