#include "engine/lighting/QvPrismelColor.h"

#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelValue.h"

namespace qv {

namespace {
const QString *const componentKeys[] = {&prismelkey::red, &prismelkey::green, &prismelkey::blue};

double onByteScale(double value, QvPrismelColorScale scale)
{
    return scale == QvPrismelColorScale::Fraction ? value * 255.0 : value;
}
} // namespace

QvPrismelColorScale QvPrismelColor::scaleOfColors(const QVariantList &colors)
{
    for (const QVariant &entry : colors) {
        const QVariantMap color = entry.toMap();
        for (const QString *key : componentKeys) {
            const std::optional<double> v = QvPrismelValue::realValue(color.value(*key));
            if (v && *v > 1.0)
                return QvPrismelColorScale::WholeNumber;
        }
    }
    return QvPrismelColorScale::Fraction;
}

std::optional<QvPrismelColor::Channels> QvPrismelColor::channels(const QVariantMap &color,
                                                                 QvPrismelColorScale scale)
{
    const std::optional<double> r = QvPrismelValue::realValue(color.value(prismelkey::red));
    const std::optional<double> g = QvPrismelValue::realValue(color.value(prismelkey::green));
    const std::optional<double> b = QvPrismelValue::realValue(color.value(prismelkey::blue));
    if (!r || !g || !b)
        return std::nullopt;
    return Channels{onByteScale(*r, scale), onByteScale(*g, scale), onByteScale(*b, scale)};
}

std::optional<QvPrismelColor::Channels> QvPrismelColor::firstColor(const QVariant &colors)
{
    if (colors.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList list = colors.toList();
    if (list.isEmpty())
        return std::nullopt;
    return channels(list.first().toMap(), scaleOfColors(list));
}

QvPrismelColor::Channels QvPrismelColor::fractions(const QVariantMap &color, QvPrismelColorScale scale)
{
    const double divisor = scale == QvPrismelColorScale::Fraction ? 1.0 : 255.0;
    auto read = [&](const QString &key) {
        return QvPrismelValue::realValue(color.value(key)).value_or(0) / divisor;
    };
    return {read(prismelkey::red), read(prismelkey::green), read(prismelkey::blue)};
}

quint8 QvPrismelColor::channelFromFraction(double fraction)
{
    return quint8(quint64(QvPrismelValue::truncated(fraction * 255.0)) & 0xFF);
}

QvPrismelRgb QvPrismelColor::gradientColor(const QVariantMap &color, QvPrismelColorScale scale)
{
    auto read = [&](const QString &key) -> quint8 {
        const double v = QvPrismelValue::realValue(color.value(key)).value_or(0);
        if (scale == QvPrismelColorScale::Fraction)
            return channelFromFraction(v);
        return quint8(quint64(QvPrismelValue::truncated(v)) & 0xFF);
    };
    return {read(prismelkey::red), read(prismelkey::green), read(prismelkey::blue)};
}

QVariantMap QvPrismelColor::toVariantMap(QvPrismelRgb rgb)
{
    return {{prismelkey::red, int(rgb.red)}, {prismelkey::green, int(rgb.green)}, {prismelkey::blue, int(rgb.blue)}};
}

} // namespace qv
