#include "engine/devices/platforms/QvPlatform2561.h"

#include "engine/devices/QvCommandResult.h"

#include <algorithm>
#include <initializer_list>

namespace {

using M = QvPlatformMethod;
using P = QvPlatform2561;
namespace R = QvCommandResult;

constexpr QvPlatformCommand kCommands[] = {
    {M::setCustomRowRGBColor, &P::setCustomRowRGBColor},
    {M::setKBLEDEffects, &P::setKBLEDEffects},
    {M::setKBLEDExtendedEffects, &P::setKBLEDExtendedEffects},
};

// Fills the data area with the parameter bytes at the given places; answers
// the count.
std::size_t pick(std::array<quint8, QvPlatform2500::kDataLength> &data, const quint8 *p,
                 std::initializer_list<int> places)
{
    std::size_t i = 0;
    for (const int place : places)
        data[i++] = p[place];
    return i;
}

const P &as2561(const QvPlatform &platform)
{
    return static_cast<const P &>(platform);
}

} // namespace

const QvPlatform &QvPlatform2561::instance()
{
    static const QvPlatform2561 platform;
    return platform;
}

QvPlatform::Command QvPlatform2561::command(QvPlatformMethod method) const
{
    if (const Command own = findPlatformCommand(kCommands, method))
        return own;
    return QvPlatform2560::command(method);
}

quint8 QvPlatform2561::effectDirection(const QvDevice *, quint8 direction) const
{
    return direction == 0 ? 2 : direction;
}

bool QvPlatform2561::effectCarriesSpeed() const
{
    return false;
}

int QvPlatform2561::sendLighting(QvDevice *device, quint16 command, const std::array<quint8, kDataLength> &data,
                                 std::size_t size) const
{
    Report answer {};
    return runCommand(device, quint16(size), command, data.data(), answer.data());
}

int QvPlatform2561::setCustomRowRGBColor(const QvPlatform &platform, QvDevice *device, const quint8 *p, quint8 *)
{
    if (!device)
        return R::noPlatform;
    if (!p)
        return R::missingBuffer;
    // A range that is inverted or wider than the colour slots would run
    // past the data area.
    if (p[3] < p[2] || p[3] - p[2] + 1 > kRowSlots)
        return R::missingBuffer;
    const int n = p[3] - p[2] + 1;
    std::array<quint8, kDataLength> data {};
    std::copy_n(p, 4, data.begin());
    for (int k = 0; k < n; ++k) {
        data[std::size_t(4 + 3 * k)] = p[4 + k];
        data[std::size_t(5 + 3 * k)] = p[26 + k];
        data[std::size_t(6 + 3 * k)] = p[48 + k];
    }
    return as2561(platform).sendLighting(device, 0x030B, data, std::size_t(3 * n + 4));
}

int QvPlatform2561::setKBLEDEffects(const QvPlatform &platform, QvDevice *device, const quint8 *p, quint8 *)
{
    if (!device)
        return R::noPlatform;
    if (!p)
        return R::missingBuffer;
    const P &self = as2561(platform);
    std::array<quint8, kDataLength> data {};
    std::size_t size = 0;
    switch (p[0]) {
    case 0: case 4: case 7:
        size = pick(data, p, {0});
        break;
    case 1:
        data[0] = 1;
        data[1] = self.effectDirection(device, p[2]);
        size = 2;
        if (self.effectCarriesSpeed())
            data[size++] = p[4];
        break;
    case 2:
        size = pick(data, p, {0, 3, 6, 7, 8});
        break;
    case 3:
        if (p[1] == 255)
            size = pick(data, p, {0, 1, 15, 6, 7, 8, 9, 10, 11, 12, 13, 14});
        else
            size = pick(data, p, {0, 1, 6, 7, 8, 9, 10, 11});
        break;
    case 5:
        size = pick(data, p, {0, 5});
        break;
    case 6:
        size = pick(data, p, {0, 6, 7, 8});
        break;
    case 25:
        if (p[1] != 0)
            size = pick(data, p, {0, 1, 3, 6, 7, 8, 9, 10, 11});
        else if (p[3] != 0)
            size = pick(data, p, {0, 3});
        else
            size = pick(data, p, {0});
        break;
    default:
        break;
    }
    return self.sendLighting(device, 0x030A, data, size);
}

int QvPlatform2561::setKBLEDExtendedEffects(const QvPlatform &platform, QvDevice *device, const quint8 *p, quint8 *)
{
    if (!device)
        return R::noPlatform;
    if (!p)
        return R::missingBuffer;
    const P &self = as2561(platform);
    std::array<quint8, kDataLength> data {};
    std::size_t size = 0;
    switch (p[2]) {
    case 0: case 4: case 7: case 25:
        size = pick(data, p, {0, 1, 2});
        break;
    case 1:
        size = pick(data, p, {0, 1, 2, 4, 6});
        data[3] = self.effectDirection(device, p[4]);
        break;
    case 2:
        size = pick(data, p, {0, 1, 2, 5, 8, 9, 10});
        break;
    case 3:
        size = pick(data, p, {0, 1, 2, 3, 8, 9, 10, 11, 12, 13});
        break;
    case 5:
        size = pick(data, p, {0, 1, 2, 7});
        break;
    case 6:
        size = pick(data, p, {0, 1, 2, 8, 9, 10});
        break;
    default:
        break;
    }
    return self.sendLighting(device, 0x030D, data, size);
}
