#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpDrawing.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace QvPopUpDrawing {

QRectF fromYUp(const QRectF &rect, qreal height)
{
    return {rect.x(), height - rect.y() - rect.height(), rect.width(), rect.height()};
}

qreal middleOf(qreal height)
{
    return std::round(height / 2);
}

QSizeF sizeOf(const QvSkinImage &image, QSizeF missingSize)
{
    return image.isNull() ? missingSize : QSizeF(image.image().size());
}

void drawImage(QPainter &painter, const QvSkinImage &image, QPointF topLeft, QSizeF missingSize, bool mirrored)
{
    const QRectF target(topLeft, sizeOf(image, missingSize));
    painter.save();
    if (mirrored) {
        painter.translate(0, target.top() + target.bottom());
        painter.scale(1, -1);
    }
    image.drawInRect(painter, target);
    painter.restore();
}

void drawFaceArrow(QPainter &painter, const QvSkinImage &arrow, const QRectF &frame, qreal ax, qreal offset,
                   bool mirrored, QSizeF missingSize)
{
    const qreal h = frame.height();
    const qreal py = middleOf(h) + offset;
    const qreal top = mirrored ? frame.y() + py : frame.y() + h - py - sizeOf(arrow, missingSize).height();
    drawImage(painter, arrow, QPointF(ax, top), missingSize, mirrored);
}

void drawTextFromTop(QPainter &painter, const QString &text, const QRectF &rect, const QvTextAttributes &attributes)
{
    if (text.isEmpty())
        return;
    painter.save();
    painter.setFont(attributes.font);
    painter.setPen(attributes.foreground);
    const QFontMetricsF metrics(attributes.font);
    const QString shown = attributes.truncatesTail ? metrics.elidedText(text, Qt::ElideRight, rect.width()) : text;
    const Qt::Alignment horizontal = attributes.alignment & Qt::AlignHorizontal_Mask;
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, int(horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine, shown);
    painter.restore();
}

} // namespace QvPopUpDrawing
