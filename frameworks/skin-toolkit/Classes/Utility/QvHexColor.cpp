#include "frameworks/skin-toolkit/Classes/Utility/QvHexColor.h"

#include <cmath>

namespace {

// Colours keep 16 bits a component: an 8-bit value read back as a fraction
// may land a hair below it, which truncation must not turn into the value
// below.
constexpr double kTruncationSlack = 1e-4;

int truncated(float component)
{
    return static_cast<int>(std::floor(static_cast<double>(component) * 255.0 + kTruncationSlack));
}

} // namespace

QString hexColorOfRgb(int red, int green, int blue)
{
    return QStringLiteral("#%1%2%3")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString hexColorOfPixel(const QImage &image, QPoint pixel)
{
    if (!image.valid(pixel))
        return {};
    const QRgb rgb = image.pixel(pixel);
    return hexColorOfRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QString hexColor(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("#000000");
    const QColor rgb = color.toRgb();
    return hexColorOfRgb(truncated(rgb.redF()), truncated(rgb.greenF()), truncated(rgb.blueF()));
}

std::optional<QvHexRgb> parseHexColor(const QString &text)
{
    if (text.size() != 7 || text.front() != u'#')
        return std::nullopt;
    int parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QStringView digits = QStringView(text).mid(1 + 2 * i, 2);
        for (QChar c : digits) {
            const char16_t u = c.unicode();
            if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
                return std::nullopt;
        }
        parts[i] = digits.toInt(nullptr, 16);
    }
    return QvHexRgb {parts[0], parts[1], parts[2]};
}
