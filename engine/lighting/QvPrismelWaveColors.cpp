#include "engine/lighting/QvPrismelWaveColors.h"

#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelValue.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
float fractionOf(const QVariantMap &stop, const QString &key)
{
    const float value = float(QvPrismelValue::realValue(stop.value(key)).value_or(0));
    return std::clamp(value, 0.0f, 1.0f);
}

QvPrismelRgb wholeColour(double red, double green, double blue)
{
    return {QvPrismelWaveColors::wholeFromFraction(red), QvPrismelWaveColors::wholeFromFraction(green),
            QvPrismelWaveColors::wholeFromFraction(blue)};
}

quint8 wholeChannel(double value)
{
    return quint8(std::clamp<qint64>(QvPrismelValue::truncated(value), 0, 255));
}
} // namespace

bool QvPrismelWaveColors::hasPattern(const QVariantMap &groupSettings)
{
    return groupSettings.value(prismelkey::pattern).typeId() == QMetaType::QVariantMap;
}

std::vector<QvPrismelWaveColors::Stop> QvPrismelWaveColors::patternStops(const QVariantMap &groupSettings,
                                                                         const QVariantMap &presetPatterns)
{
    if (!hasPattern(groupSettings))
        return {};
    const QVariantMap pattern = groupSettings.value(prismelkey::pattern).toMap();
    QVariant source = pattern.value(prismelkey::stops);
    if (pattern.contains(prismelkey::name)) {
        const QString name = pattern.value(prismelkey::name).toString();
        if (presetPatterns.contains(name))
            source = presetPatterns.value(name);
    }
    std::vector<Stop> stops;
    for (const QVariant &entry : source.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap stop = entry.toMap();
        stops.push_back({fractionOf(stop, prismelkey::red), fractionOf(stop, prismelkey::green),
                         fractionOf(stop, prismelkey::blue),
                         std::clamp<qint64>(QvPrismelValue::integerValue(stop.value(prismelkey::marker), 0), 0, 100)});
    }
    return stops;
}

std::vector<QvPrismelRgb> QvPrismelWaveColors::sampledGradient(std::vector<Stop> stops, qint64 count)
{
    if (stops.empty() || count <= 0)
        return {};
    if (stops.size() == 1) {
        const Stop &only = stops.front();
        return std::vector<QvPrismelRgb>(size_t(count), wholeColour(only.red, only.green, only.blue));
    }
    std::stable_sort(stops.begin(), stops.end(), [](const Stop &a, const Stop &b) { return a.marker < b.marker; });

    std::vector<QvPrismelRgb> result;
    result.reserve(size_t(count));
    for (qint64 p = 0; p < count; ++p) {
        const double location = count == 1 ? 0.0 : double(p) / double(count - 1);
        const Stop &first = stops.front();
        const Stop &last = stops.back();
        if (location <= double(first.marker) / 100.0) {
            result.push_back(wholeColour(first.red, first.green, first.blue));
            continue;
        }
        if (location >= double(last.marker) / 100.0) {
            result.push_back(wholeColour(last.red, last.green, last.blue));
            continue;
        }
        // The last stop at or before the location and the one after it.
        size_t i = 0;
        while (i + 2 < stops.size() && double(stops[i + 1].marker) / 100.0 <= location)
            ++i;
        const Stop &from = stops[i];
        const Stop &to = stops[i + 1];
        const double start = double(from.marker) / 100.0;
        const double f = (location - start) / (double(to.marker) / 100.0 - start);
        auto blend = [f](float a, float b) { return double(a) + (double(b) - double(a)) * f; };
        result.push_back(wholeColour(blend(from.red, to.red), blend(from.green, to.green), blend(from.blue, to.blue)));
    }
    return result;
}

std::vector<QvPrismelRgb> QvPrismelWaveColors::initializeFrameColorsUsingSettings(const QVariantMap &groupSettings,
                                                                                const QVariantMap &presetPatterns,
                                                                                qint64 count)
{
    if (hasPattern(groupSettings)) {
        std::vector<Stop> stops = patternStops(groupSettings, presetPatterns);
        const qint64 n = std::max(count, qint64(stops.size()));
        return sampledGradient(std::move(stops), n);
    }
    if (count <= 0)
        return {};
    const std::optional<QvPrismelColor::Channels> colour =
        QvPrismelColor::firstColor(groupSettings.value(prismelkey::colors));
    if (!colour)
        return {};
    const QvPrismelRgb rgb{wholeChannel(colour->red), wholeChannel(colour->green), wholeChannel(colour->blue)};
    return std::vector<QvPrismelRgb>(size_t(count), rgb);
}

quint8 QvPrismelWaveColors::wholeFromFraction(double fraction)
{
    const float product = float(fraction) * 255.0f;
    return quint8(std::clamp<long>(std::lround(product), 0, 255));
}

} // namespace qv
