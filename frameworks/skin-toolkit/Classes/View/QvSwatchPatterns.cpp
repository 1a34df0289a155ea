#include "frameworks/skin-toolkit/Classes/View/QvSwatchPatterns.h"

#include <algorithm>
#include <array>
#include <span>

namespace QvSwatchPatterns {

namespace {

struct Stop
{
    float location;
    int red, green, blue;
};

struct Pattern
{
    const char *name;
    std::span<const Stop> stops;
};

constexpr Stop kRed {0, 255, 0, 0};
constexpr Stop kGreen {0, 0, 255, 0};
constexpr Stop kBlue {0, 0, 0, 255};
constexpr Stop kYellow {0, 255, 255, 0};
constexpr Stop kBlack {0, 0, 0, 0};

constexpr Stop at(float location, Stop colour)
{
    colour.location = location;
    return colour;
}

constexpr std::array kWave {at(0.0f, kRed), at(0.24f, kGreen), at(0.48f, kBlue), Stop {0.64f, 128, 128, 0},
                            at(1.0f, kRed)};
constexpr std::array kRipple {at(0.0f, kRed),           Stop {0.26f, 255, 243, 0}, Stop {0.42f, 54, 255, 72},
                              Stop {0.55f, 98, 241, 255}, Stop {0.68f, 0, 12, 255},  Stop {0.81f, 128, 0, 255},
                              at(1.0f, kRed)};
constexpr std::array kBanana {at(0.0f, kBlack), at(0.25f, kYellow), at(0.5f, kBlack), at(0.75f, kGreen),
                              at(1.0f, kBlack)};
constexpr std::array kInward {at(0.0f, kBlack), at(0.5f, kGreen), at(1.0f, kBlack)};
constexpr std::array kSunset {at(0.0f, kRed), at(1.0f, kYellow)};
constexpr std::array kMonochrome {at(0.0f, kGreen)};

constexpr std::array kPatterns {
    Pattern {"SPECTRUM_WAVE", kWave}, Pattern {"SPECTRUM_RIPPLE", kRipple}, Pattern {"BANANA", kBanana},
    Pattern {"INWARD", kInward},      Pattern {"SUNSET", kSunset},          Pattern {"MONOCHROME", kMonochrome},
};

QLinearGradient leftToRight(const QRectF &rect)
{
    return QLinearGradient(rect.left(), rect.center().y(), rect.right(), rect.center().y());
}

} // namespace

std::optional<QLinearGradient> gradientNamed(const QString &name, const QRectF &rect)
{
    for (const Pattern &pattern : kPatterns) {
        if (name != QLatin1String(pattern.name))
            continue;
        QLinearGradient gradient = leftToRight(rect);
        if (pattern.stops.size() == 1) {
            // One colour: a flat fill.
            const Stop &s = pattern.stops.front();
            gradient.setColorAt(0.0, QColor(s.red, s.green, s.blue));
            gradient.setColorAt(1.0, QColor(s.red, s.green, s.blue));
        }
        for (const Stop &s : pattern.stops)
            gradient.setColorAt(s.location, QColor(s.red, s.green, s.blue));
        return gradient;
    }
    return std::nullopt;
}

std::optional<QLinearGradient> customGradient(const QList<QColor> &colors, const QList<double> &locations,
                                              const QRectF &rect)
{
    const qsizetype count = std::min(colors.size(), locations.size());
    if (count == 0)
        return std::nullopt;
    QLinearGradient gradient = leftToRight(rect);
    if (count == 1) {
        gradient.setColorAt(0.0, colors.front());
        gradient.setColorAt(1.0, colors.front());
        return gradient;
    }
    for (qsizetype i = 0; i < count; ++i) {
        // Locations are single-precision values, widened.
        const double location = static_cast<double>(static_cast<float>(locations[i]));
        gradient.setColorAt(std::clamp(location, 0.0, 1.0), colors[i]);
    }
    return gradient;
}

QStringList names()
{
    QStringList list;
    for (const Pattern &pattern : kPatterns)
        list.append(QLatin1String(pattern.name));
    return list;
}

} // namespace QvSwatchPatterns
