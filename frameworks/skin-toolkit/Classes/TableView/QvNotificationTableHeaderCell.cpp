#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableHeaderCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvNotificationTableHeaderCell)

QvNotificationTableHeaderCell::QvNotificationTableHeaderCell()
{
    setEditable(true);
}

QvNotificationTableHeaderCell &QvNotificationTableHeaderCell::initTextCell(const QString &title)
{
    QvTableAttributedTextCell::initTextCell(title);
    setEditable(false);
    return *this;
}

void QvNotificationTableHeaderCell::initWithCoder(const QVariantMap &values)
{
    QvTableAttributedTextCell::initWithCoder(values);
    setEditable(false);
}

QRectF QvNotificationTableHeaderCell::drawingRectForBounds(const QRectF &bounds) const
{
    const qreal right = title() == QLatin1String("PRODUCT") ? kProductTextRight : 0;
    return QvTableAttributedTextCell::drawingRectForBounds(bounds).translated(right, kTextDown);
}
