#include "frameworks/skin-toolkit/Classes/TableView/QvHoverTableRowView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>
#include <QPainterPath>

QV_SKIN_TOOLKIT_CLASS(QvHoverTableRowView)

void QvHoverTableRowView::drawBackgroundInRect(QPainter &painter, const QRectF &)
{
    if (!mouseInside())
        return;
    const QRectF bounds(rect());
    QPainterPath path;
    path.addRoundedRect(QRectF(bounds.x(), bounds.y() + 3, bounds.width() - 1, bounds.height()), 3, 3);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, QvSkinColors::calibratedWhite(0.2f, 1.0f));
    painter.restore();
}
