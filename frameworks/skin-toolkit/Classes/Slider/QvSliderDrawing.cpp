#include "frameworks/skin-toolkit/Classes/Slider/QvSliderDrawing.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace QvSliderDrawing {

float rnd(double v)
{
    return std::round(static_cast<float>(v));
}

std::int32_t labelNumber(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::clamp(v, low, high)));
}

void compositeAt(QPainter &painter, const QvSliderImage &image, QPointF lowerLeft, qreal opacity)
{
    const QSizeF size = image.size();
    image.drawInRect(painter, QRectF(QPointF(lowerLeft.x(), lowerLeft.y() - size.height()), size), opacity);
}

void drawTextAt(QPainter &painter, const QString &text, QPointF topLeft, const QvTextAttributes &attributes)
{
    if (text.isEmpty())
        return;
    const QFontMetricsF metrics(attributes.font);
    painter.save();
    painter.setFont(attributes.font);
    painter.setPen(attributes.foreground);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    painter.restore();
}

void drawThreePartImage(QPainter &painter, const QRectF &rect, const QvSliderImage &start,
                        const QvSliderImage &middle, const QvSliderImage &end, bool vertical, qreal opacity)
{
    if (rect.isEmpty())
        return;
    const qreal length = vertical ? rect.height() : rect.width();
    const auto along = [vertical](const QvSliderImage &image) {
        return image.isSet() ? (vertical ? image.height() : image.width()) : 0.0;
    };
    // Caps keep their own length, but two caps never pass the rectangle's middle.
    const qreal startLength = std::min(along(start), end.isSet() ? length / 2 : length);
    const qreal endLength = std::min(along(end), length - startLength);
    const auto piece = [&](qreal offset, qreal size) {
        return vertical ? QRectF(rect.x(), rect.y() + offset, rect.width(), size)
                        : QRectF(rect.x() + offset, rect.y(), size, rect.height());
    };
    const QRectF startPiece = start.isSet() ? piece(0, startLength) : QRectF();
    const QRectF middlePiece = middle.isSet() ? piece(startLength, length - startLength - endLength) : QRectF();
    const QRectF endPiece = end.isSet() ? piece(length - endLength, endLength) : QRectF();
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    const bool anyLoaded = (start.isSet() && !start.isNull()) || (middle.isSet() && !middle.isNull())
        || (end.isSet() && !end.isNull());
    if (!anyLoaded) {
        // No artwork at all: one flat fallback over the whole span, not three.
        const QvSliderImage &first = start.isSet() ? start : (middle.isSet() ? middle : end);
        first.drawInRect(painter, startPiece.united(middlePiece).united(endPiece), opacity);
        painter.restore();
        return;
    }
    middle.drawInRect(painter, middlePiece, opacity);
    start.drawInRect(painter, startPiece, opacity);
    end.drawInRect(painter, endPiece, opacity);
    painter.restore();
}

} // namespace QvSliderDrawing
