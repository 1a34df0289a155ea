#include "engine/lighting/QvPrismelRandomPalette.h"

#include <array>

namespace qv {

namespace {
struct PaletteColor
{
    double red;
    double green;
    double blue;
};

constexpr std::array<PaletteColor, QvPrismelRandomPalette::count> palette{{
    {1, 0, 0},
    {1, 0.64706, 0},
    {1, 1, 0},
    {0, 1, 0},
    {0, 1, 1},
    {0, 0, 1},
    {0.50196, 0, 0.50196},
    {1, 0, 1},
}};

// Far beyond what a uniform source needs ((1/8)^64 to get there).
constexpr int maxDraws = 64;
} // namespace

QvPrismelRgb QvPrismelRandomPalette::color(qint64 index)
{
    if (index < 0 || index >= count)
        return {};
    const PaletteColor &c = palette[size_t(index)];
    return {QvPrismelColor::channelFromFraction(c.red), QvPrismelColor::channelFromFraction(c.green),
            QvPrismelColor::channelFromFraction(c.blue)};
}

qint64 QvPrismelRandomPalette::drawIndex(QvPrismelRandomSource &source, qint64 previous)
{
    for (int draw = 0; draw < maxDraws; ++draw) {
        const qint64 index = qint64(source.nextRandom() % quint32(count));
        if (index != previous)
            return index;
    }
    return previous >= 0 && previous < count ? (previous + 1) % count : 0;
}

} // namespace qv
