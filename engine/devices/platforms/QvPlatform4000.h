#pragma once
// Platform 0x4000: per-zone matrix lighting of class 0x0F (effect, a row of
// colours, brightness) and the audio commands of class 0x08. The later
// matrix platforms differ only in a few fixed bytes of the lighting
// requests, which they redefine through the virtual operations below.

#include "engine/devices/platforms/QvPlatform2562.h"

#include <QtGlobal>

#include <array>
#include <cstddef>

class QvDevice;

class QvPlatform4000 : public QvPlatform2562
{
public:
    static constexpr int kMatrixRowSlots = 23;
    using Data = std::array<quint8, kDataLength>;

    [[nodiscard]] static const QvPlatform &instance();
    [[nodiscard]] Command command(QvPlatformMethod method) const override;

    // The first two data bytes of an effect request.
    virtual void prismelEffectHead(const quint8 *parameters, Data &data) const;
    // Effects 0 and 3: fills the data, answers its size.
    [[nodiscard]] virtual std::size_t prismelShortEffect(const quint8 *parameters, quint8 effect, Data &data) const;
    [[nodiscard]] virtual quint8 prismelRowFirstByte(const quint8 *parameters) const;
    // The three data bytes of a brightness request.
    virtual void prismelBrightness(const quint8 *parameters, Data &data) const;

    static int setPrismelClassLEDEffects(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                         quint8 *reply);
    static int setPrismelClassCustomRowRGBColor(const QvPlatform &platform, QvDevice *device,
                                                const quint8 *parameters, quint8 *reply);
    static int setPrismelClassBrightness(const QvPlatform &platform, QvDevice *device, const quint8 *parameters,
                                         quint8 *reply);

protected:
    QvPlatform4000() = default;
    // The lighting commands without the audio ones (0x4001).
    [[nodiscard]] Command lightingCommand(QvPlatformMethod method) const;
};
