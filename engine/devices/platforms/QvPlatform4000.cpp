#include "engine/devices/platforms/QvPlatform4000.h"

#include "engine/devices/QvCommandResult.h"

#include <algorithm>
#include <initializer_list>

namespace {

using M = QvPlatformMethod;
using P = QvPlatform4000;
namespace R = QvCommandResult;

constexpr quint8 kFixedSpeed = 40;

constexpr QvPlatformCommand kLighting[] = {
    {M::setPrismelClassLEDEffects, &P::setPrismelClassLEDEffects},
    {M::setPrismelClassCustomRowRGBColor, &P::setPrismelClassCustomRowRGBColor},
    {M::setPrismelClassBrightness, &P::setPrismelClassBrightness},
};

constexpr QvPlatformCommand kAudio[] = {
    {M::setEQPreset, &P::writeBytes<0x0802, 2, 2>},
    {M::setEQFilterCoefficient, &P::writeBytes<0x0803, 4, 4>},
    {M::setBassLevel, &P::writeBytes<0x0807, 2, 2>},
    {M::getBassLevel, &P::readBytes<0x0887, 2, 0, 2>},
};

const P &as4000(const QvPlatform &platform)
{
    return static_cast<const P &>(platform);
}

// Copies the parameter bytes at the places after the two head bytes;
// answers the size.
std::size_t afterHead(P::Data &data, const quint8 *p, std::initializer_list<int> places)
{
    std::size_t i = 2;
    for (const int place : places)
        data[i++] = p[place];
    return i;
}

int exchange(const P &platform, QvDevice *device, quint16 command, const P::Data &data, std::size_t size)
{
    P::Report answer {};
    return platform.runCommand(device, quint16(size), command, data.data(), answer.data());
}

} // namespace

const QvPlatform &QvPlatform4000::instance()
{
    static const QvPlatform4000 platform;
    return platform;
}

QvPlatform::Command QvPlatform4000::command(QvPlatformMethod method) const
{
    if (const Command own = findPlatformCommand(kAudio, method))
        return own;
    return lightingCommand(method);
}

QvPlatform::Command QvPlatform4000::lightingCommand(QvPlatformMethod method) const
{
    if (const Command own = findPlatformCommand(kLighting, method))
        return own;
    return QvPlatform2562::command(method);
}

void QvPlatform4000::prismelEffectHead(const quint8 *p, Data &data) const
{
    data[0] = p[0];
    data[1] = p[1];
}

std::size_t QvPlatform4000::prismelShortEffect(const quint8 *p, quint8 effect, Data &data) const
{
    data[0] = p[0];
    data[1] = p[1];
    data[2] = effect;
    return 3;
}

quint8 QvPlatform4000::prismelRowFirstByte(const quint8 *p) const
{
    return p[0];
}

void QvPlatform4000::prismelBrightness(const quint8 *p, Data &data) const
{
    std::copy_n(p, 3, data.begin());
}

int QvPlatform4000::setPrismelClassLEDEffects(const QvPlatform &platform, QvDevice *device, const quint8 *p,
                                              quint8 *)
{
    if (!device)
        return R::noPlatform;
    if (!p)
        return R::missingBuffer;
    const P &self = as4000(platform);
    const quint8 e = p[2];
    Data data {};
    std::size_t size = 0;
    if (e == 0 || e == 3) {
        size = self.prismelShortEffect(p, e, data);
    } else if (e < 9) {
        self.prismelEffectHead(p, data);
        data[2] = e;
        switch (e) {
        case 1: case 5:
            size = afterHead(data, p, {2, 3, 4, 5, 11, 12, 13});
            break;
        case 2: case 7:
            size = afterHead(data, p, {2, 3, 4, 5, 11, 12, 13, 14, 15, 16});
            break;
        case 4:
            data[3] = p[3] == 2 ? 0 : p[3];
            data[4] = kFixedSpeed;
            size = 12;
            break;
        case 6:
            size = afterHead(data, p, {2, 3, 4, 5, 11, 12, 13});
            data[4] = kFixedSpeed;
            break;
        case 8:
            size = afterHead(data, p, {2, 10});
            break;
        default:
            break;
        }
    }
    return exchange(self, device, 0x0F02, data, size);
}

int QvPlatform4000::setPrismelClassCustomRowRGBColor(const QvPlatform &platform, QvDevice *device, const quint8 *p,
                                                     quint8 *)
{
    if (!device)
        return R::noPlatform;
    if (!p)
        return R::missingBuffer;
    // A range that is inverted or wider than the colour slots would run
    // past the data area.
    if (p[4] < p[3] || p[4] - p[3] + 1 > kMatrixRowSlots)
        return R::missingBuffer;
    const P &self = as4000(platform);
    const int n = p[4] - p[3] + 1;
    Data data {};
    std::copy_n(p, 5, data.begin());
    data[0] = self.prismelRowFirstByte(p);
    for (int k = 0; k < n; ++k) {
        data[std::size_t(5 + 3 * k)] = p[5 + k];
        data[std::size_t(6 + 3 * k)] = p[28 + k];
        data[std::size_t(7 + 3 * k)] = p[51 + k];
    }
    return exchange(self, device, 0x0F03, data, std::size_t(3 * n + 5));
}

int QvPlatform4000::setPrismelClassBrightness(const QvPlatform &platform, QvDevice *device, const quint8 *p,
                                              quint8 *)
{
    if (!device)
        return R::noPlatform;
    if (!p)
        return R::missingBuffer;
    const P &self = as4000(platform);
    Data data {};
    self.prismelBrightness(p, data);
    return exchange(self, device, 0x0F04, data, 3);
}
