#include "frameworks/skin-toolkit/Classes/TableView/QvTableWithIconView.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvTableWithIconTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvTableWithIconView)

void QvTableWithIconView::initWithCoder(const QVariantMap &values)
{
    QvPlainTableView::initWithCoder(values);
    setBackgroundColor(QvSkinColors::blackColor());
    setFocusRingType(QvFocusRingType::None);
    setRowHeight(kRowHeight);
    setUsesAlternatingRowBackgroundColors(false);
    for (int column = 0; column < numberOfColumns(); ++column)
        tableColumnAt(column)->setDataCell(std::make_unique<QvTableWithIconTextFieldCell>());
}

std::optional<QColor> QvTableWithIconView::highlightColorForCell(QvCell *) const
{
    return QvSkinColors::listHighlight();
}

void QvTableWithIconView::mouseDown(QMouseEvent *event)
{
    makeWindowKeyForPress();
    QvPlainTableView::mouseDown(event);
}

QRectF QvTableWithIconView::drawEditingRectWhileCurrentlyEditing(QPainter &painter, bool)
{
    const QRectF rect = editingRect();
    painter.fillRect(rect, QvSkinColors::listHighlight());
    return rect;
}
