#pragma once
// The disabled look of push buttons, checkboxes and radio buttons: the title
// drawn again in translucent grey, moved by the control's title offset,
// under a black shade over the frame inset by the control's inset; and the
// plain overlay of a class's disabled colour. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvTextAttributes.h"

#include <QPointF>
#include <QRectF>

class QPainter;

class QvDisabledLook
{
public:
    // The full look. The attributes are the base role's with the control's
    // font; their colour is replaced by the disabled title grey.
    static void draw(QPainter &painter, const QRectF &frame, qreal inset, const QString &title,
                     QvTextAttributes attributes, QPointF titleOffset);
    // The title alone in the disabled title grey, into the rectangle.
    static void drawTitle(QPainter &painter, const QRectF &rect, const QString &title, QvTextAttributes attributes);
    // The colour over the frame inset by the inset.
    static void drawOverlay(QPainter &painter, const QRectF &frame, qreal inset, const QColor &color);
    [[nodiscard]] static QRectF insetFrame(const QRectF &frame, qreal inset);
};
