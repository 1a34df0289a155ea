#include "engine/lighting/QvPrismelEffectUtility.h"

#include "engine/lighting/QvPrismelValue.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qv {

namespace {
using Channels = std::array<int, 3>;

Channels channelsOf(QvPrismelRgb c)
{
    return {c.red, c.green, c.blue};
}

// Fills one channel between S and E (E > S) in equal steps of
// ceil(|e - s| / n), from the lower end towards the higher one.
void fillChannel(std::vector<Channels> &buffer, size_t channel, qint64 start, qint64 end)
{
    const int s = buffer[size_t(start)][channel];
    const int e = buffer[size_t(end)][channel];
    const qint64 n = end - start;
    const qint64 difference = std::abs(e - s);
    const int step = int(difference / n + (difference % n != 0 ? 1 : 0));
    if (s >= e) {
        for (qint64 p = end - 1; p > start; --p) {
            const int next = buffer[size_t(p + 1)][channel];
            buffer[size_t(p)][channel] = next < s - step ? next + step : s;
        }
    } else {
        for (qint64 p = start + 1; p < end; ++p) {
            const int previous = buffer[size_t(p - 1)][channel];
            buffer[size_t(p)][channel] = previous < e - step ? previous + step : e;
        }
    }
}
} // namespace

std::vector<QvPrismelRgb> QvPrismelEffectUtility::generateColors(qint64 size, std::span<const qint64> stops,
                                                                  std::span<const QvPrismelRgb> colors,
                                                                  qint64 frameCount)
{
    if (frameCount <= 0)
        return {};
    std::vector<Channels> buffer(size_t(frameCount), Channels{0, 0, 0});
    auto put = [&](qint64 position, QvPrismelRgb colour) {
        if (position >= 0 && position < frameCount)
            buffer[size_t(position)] = channelsOf(colour);
    };

    const qint64 count = std::min({size, qint64(stops.size()), qint64(colors.size())});
    for (qint64 i = 0; i + 1 < count; ++i) {
        const qint64 from = std::clamp<qint64>(stops[size_t(i)], 0, 100);
        const qint64 to = std::clamp<qint64>(stops[size_t(i + 1)], 0, 100);
        const qint64 start = from * frameCount / 100;
        const qint64 end = to * frameCount / 100 - 1;
        put(start, colors[size_t(i)]);
        put(end, colors[size_t(i + 1)]);
        if (end > start && start >= 0 && end < frameCount) {
            for (size_t channel = 0; channel < 3; ++channel)
                fillChannel(buffer, channel, start, end);
        }
        if (to == 100) {
            put(0, colors[0]);
            put(frameCount - 1, colors[size_t(i + 1)]);
            break;
        }
    }

    std::vector<QvPrismelRgb> result;
    result.reserve(buffer.size());
    for (const Channels &c : buffer)
        result.push_back({quint8(c[0]), quint8(c[1]), quint8(c[2])});
    return result;
}

QVariantList QvPrismelEffectUtility::generateColorsWithSize(qint64 size, const QVariantList &stops,
                                                            const QVariantList &colors, qint64 frameCount)
{
    std::vector<qint64> stopValues;
    stopValues.reserve(size_t(stops.size()));
    for (const QVariant &stop : stops)
        stopValues.push_back(QvPrismelValue::integerValue(stop, 0));
    std::vector<QvPrismelRgb> colourValues;
    colourValues.reserve(size_t(colors.size()));
    for (const QVariant &colour : colors)
        colourValues.push_back(QvPrismelColor::gradientColor(colour.toMap(), QvPrismelColorScale::Fraction));

    QVariantList result;
    for (QvPrismelRgb c : generateColors(size, stopValues, colourValues, frameCount))
        result.append(QvPrismelColor::toVariantMap(c));
    return result;
}

} // namespace qv
