#include "frameworks/skin-toolkit/Classes/Progress/QvProgressDrawing.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QPainter>

namespace QvProgressDrawing {

QBrush patternOf(const QvSkinImage &image)
{
    if (image.isNull())
        return QBrush(QvSkinColors::greenColor());
    return QBrush(image.image());
}

QPainterPath roundedBar(const QRectF &bar, double radiusFraction)
{
    QPainterPath path;
    const double radius = radiusFraction * bar.height();
    path.addRoundedRect(bar, radius, radius);
    return path;
}

QPainterPath plainBar(const QRectF &bar)
{
    QPainterPath path;
    path.addRect(bar);
    return path;
}

void fill(QPainter &painter, const QPainterPath &clip, const QRectF &bar, double fillWidth, const QBrush &brush)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.fillRect(QRectF(bar.topLeft(), QSizeF(fillWidth, bar.height())), brush);
    painter.restore();
}

} // namespace QvProgressDrawing
