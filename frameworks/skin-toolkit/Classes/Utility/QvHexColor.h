#pragma once
// A colour as hex colour text: a number sign and six upper-case hexadecimal
// digits for red, green and blue. The hot-spot views compare the colour under
// the pointer in this form. Any thread.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

// Each component times 255, truncated; an invalid colour gives "#000000".
[[nodiscard]] QString hexColor(const QColor &color);
// The text of three 8-bit components, unchanged.
[[nodiscard]] QString hexColorOfRgb(int red, int green, int blue);
// The text of an image's pixel, its 8-bit components unchanged; null for a
// point outside the image.
[[nodiscard]] QString hexColorOfPixel(const QImage &image, QPoint pixel);
// The three components of a text of exactly that form; none for any other.
struct QvHexRgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
};
[[nodiscard]] std::optional<QvHexRgb> parseHexColor(const QString &text);
