#include "engine/lighting/QvPrismelStarlightSettings.h"

#include "engine/lighting/QvPrismelEffectUtility.h"
#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelRandomPalette.h"
#include "engine/lighting/QvPrismelValue.h"
#include "engine/lighting/QvPrismelWaveColors.h"

#include <algorithm>

namespace qv {

namespace {
const QString durationFallback = QStringLiteral("Duration");
const QString randomFallback = QStringLiteral("IsRandomColor");

constexpr qint64 tickMilliseconds = 40;

// The value of a key, or of its fallback when the key is absent.
QVariant valueOrFallback(const QVariantMap &map, const QString &key, const QString &fallback)
{
    return map.contains(key) ? map.value(key) : map.value(fallback);
}
} // namespace

double QvPrismelStarlightSettings::durationFromSettings(const QVariantMap &groupSettings)
{
    return QvPrismelValue::realValue(valueOrFallback(groupSettings, prismelkey::duration, durationFallback))
        .value_or(0);
}

double QvPrismelStarlightSettings::calculatedDuration(const QVariantMap &effectSettings)
{
    const QVariantMap group = effectSettings.value(prismelkey::settings).toMap();
    if (group.isEmpty())
        return 3000;
    const double level = durationFromSettings(group);
    if (level <= 1)
        return 1500;
    if (level < 3)
        return 3500;
    return 7000;
}

qint64 QvPrismelStarlightSettings::calculatedMaximumStars(qint64 keyCount)
{
    return keyCount >= 1 && keyCount < maximumStars ? keyCount : maximumStars;
}

qint64 QvPrismelStarlightSettings::calculatedStarGenerationInterval(double duration, qint64 maximumStars)
{
    if (maximumStars < 1)
        return 1;
    return std::max<qint64>(
        QvPrismelValue::truncated(((duration - 200) / double(maximumStars) + 50) / double(tickMilliseconds)), 1);
}

bool QvPrismelStarlightSettings::valueOfKeyRandomInSettings(const QVariantMap &groupSettings)
{
    return QvPrismelValue::flagValue(valueOrFallback(groupSettings, prismelkey::random, randomFallback));
}

bool QvPrismelStarlightSettings::randomColorStatusFromSettings(const QVariantMap &groupSettings)
{
    return valueOfKeyRandomInSettings(groupSettings) || !groupSettings.value(prismelkey::colors).toList().isEmpty();
}

std::vector<QvPrismelRgb> QvPrismelStarlightSettings::colorListFromSettings(const QVariantMap &groupSettings)
{
    const QVariantList colours = groupSettings.value(prismelkey::colors).toList();
    const QvPrismelColorScale scale = QvPrismelColor::scaleOfColors(colours);
    std::vector<QvPrismelRgb> result;
    for (const QVariant &entry : colours) {
        const QvPrismelRgb colour = QvPrismelColor::gradientColor(entry.toMap(), scale);
        if (colour != QvPrismelRgb{})
            result.push_back(colour);
    }
    return result;
}

QvPrismelStarlightSettings::Sequence QvPrismelStarlightSettings::framesGeneratedFromPatterns(
    const QVariantMap &groupSettings, const QVariantMap &presetPatterns, double duration)
{
    const qint64 count = QvPrismelValue::truncated(duration / double(tickMilliseconds));
    return QvPrismelWaveColors::initializeFrameColorsUsingSettings(groupSettings, presetPatterns, count);
}

std::vector<QvPrismelStarlightSettings::Sequence>
QvPrismelStarlightSettings::framesGeneratedFromRandomColours(const QVariantMap &groupSettings, double duration)
{
    std::vector<QvPrismelRgb> candidates;
    if (valueOfKeyRandomInSettings(groupSettings)) {
        for (qint64 i = 0; i < QvPrismelRandomPalette::count; ++i)
            candidates.push_back(QvPrismelRandomPalette::color(i));
    } else {
        candidates = colorListFromSettings(groupSettings);
    }

    static constexpr qint64 stops[] = {0, 35, 50, 85, 100};
    const qint64 frameCount = std::max<qint64>(QvPrismelValue::truncated(duration / double(tickMilliseconds)), 5);
    std::vector<Sequence> result;
    for (const QvPrismelRgb &colour : candidates) {
        const QvPrismelRgb colours[] = {{}, colour, {}, {}, {}};
        Sequence sequence = QvPrismelEffectUtility::generateColors(10, stops, colours, frameCount);
        if (!sequence.empty())
            result.push_back(std::move(sequence));
    }
    return result;
}

} // namespace qv
