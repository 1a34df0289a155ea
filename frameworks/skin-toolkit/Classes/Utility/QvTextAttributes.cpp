#include "frameworks/skin-toolkit/Classes/Utility/QvTextAttributes.h"

#include <QFontMetricsF>
#include <QPainter>

void QvTextAttributes::draw(QPainter &painter, const QString &text, const QRectF &rect) const
{
    if (text.isEmpty())
        return;
    QFont drawn = font;
    drawn.setUnderline(underline);
    painter.save();
    painter.setFont(drawn);
    painter.setPen(foreground);
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    const Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
    const int flags = int(horizontal ? horizontal : Qt::AlignLeft) | int(vertical ? vertical : Qt::AlignVCenter)
        | (wraps ? Qt::TextWordWrap : 0);
    QString shown = text;
    if (truncatesTail && !wraps)
        shown = QFontMetricsF(drawn).elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, flags, shown);
    painter.restore();
}
