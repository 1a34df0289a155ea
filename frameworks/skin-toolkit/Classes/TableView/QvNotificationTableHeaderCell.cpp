#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableHeaderCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvNotificationTableHeaderCell)

QRectF QvNotificationTableHeaderCell::drawingRectForBounds(const QRectF &bounds) const
{
    const qreal right = title() == QLatin1String("PRODUCT") ? kProductTextRight : 0;
    return QvTableAttributedHeaderCell::drawingRectForBounds(bounds).translated(right, kTextDown);
}
