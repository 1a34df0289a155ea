#pragma once
// The drawing conventions of the device editors' controls, in one place:
// single-precision rounding, whole-number labels, images composited at a
// point (lower-left corner on screen, unscaled), text drawn at a point
// (top-left there) and three-part images. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvSliderImage.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvTextAttributes.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>

class QPainter;

namespace QvSliderDrawing {

// v taken in single precision, rounded to the nearest whole number, halves
// away from zero.
[[nodiscard]] float rnd(double v);

// A value as the whole number its label prints: truncated toward zero,
// clamped to the 32-bit range first (NaN prints 0).
[[nodiscard]] std::int32_t labelNumber(double v);

// The image with its lower-left corner (as seen on screen) at the point,
// unscaled, source-over at the opacity.
void compositeAt(QPainter &painter, const QvSliderImage &image, QPointF lowerLeft, qreal opacity = 1.0);

// One line of text with its top-left at the point.
void drawTextAt(QPainter &painter, const QString &text, QPointF topLeft, const QvTextAttributes &attributes);

// A three-part image: the start cap at its own length at the start of the
// rectangle, the end cap at the end, the middle stretched between them
// (horizontally, or top to bottom when vertical). A part that is not set is
// left out; where a part's image is missing, its flat fallback fills the
// part's place.
void drawThreePartImage(QPainter &painter, const QRectF &rect, const QvSliderImage &start,
                        const QvSliderImage &middle, const QvSliderImage &end, bool vertical, qreal opacity = 1.0);

} // namespace QvSliderDrawing
