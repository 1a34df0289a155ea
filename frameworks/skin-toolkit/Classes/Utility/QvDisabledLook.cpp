#include "frameworks/skin-toolkit/Classes/Utility/QvDisabledLook.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QPainter>

QRectF QvDisabledLook::insetFrame(const QRectF &frame, qreal inset)
{
    return frame.adjusted(inset, inset, -inset, -inset);
}

void QvDisabledLook::draw(QPainter &painter, const QRectF &frame, qreal inset, const QString &title,
                          QvTextAttributes attributes, QPointF titleOffset)
{
    const QRectF area = insetFrame(frame, inset);
    drawTitle(painter, area.translated(titleOffset), title, std::move(attributes));
    painter.fillRect(area, QvSkinColors::disabledShade());
}

void QvDisabledLook::drawOverlay(QPainter &painter, const QRectF &frame, qreal inset, const QColor &color)
{
    painter.fillRect(insetFrame(frame, inset), color);
}

void QvDisabledLook::drawTitle(QPainter &painter, const QRectF &rect, const QString &title, QvTextAttributes attributes)
{
    attributes.foreground = QvSkinColors::disabledTitle();
    attributes.draw(painter, title, rect);
}
