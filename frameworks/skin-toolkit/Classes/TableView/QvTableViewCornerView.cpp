#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewCornerView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvTableViewCornerView)

void QvTableViewCornerView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(dirtyRect, QvSkinColors::calibratedWhite(0.0f, 0.0f));
    painter.restore();
}
