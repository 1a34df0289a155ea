#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewWithSelection.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewWithSelectionTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>
#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvTableViewWithSelection)

void QvTableViewWithSelection::initWithCoder(const QVariantMap &values)
{
    QvPlainTableView::initWithCoder(values);
    setBackgroundColor(QvSkinColors::clearColor());
    setFocusRingType(QvFocusRingType::None);
    for (int column = 0; column < numberOfColumns(); ++column) {
        auto cell = std::make_unique<QvTableViewWithSelectionTextFieldCell>();
        QvTableTextAttributes attributes;
        attributes.foreground = QvSkinColors::grayColor();
        attributes.font = QvFont::getDefaultRegularFont(12);
        attributes.truncatesTail = true;
        cell->setTableWithSelectionTextAttributes(attributes);
        tableColumnAt(column)->setDataCell(std::move(cell));
    }
}

std::optional<QColor> QvTableViewWithSelection::highlightColorForCell(QvCell *) const
{
    return QvSkinColors::listHighlight();
}

QRectF QvTableViewWithSelection::drawEditingRectWhileCurrentlyEditing(QPainter &painter, bool)
{
    static const QvSkinImage ring = QvSkinImage::imageNamed(QStringLiteral("manual_surfacename_ring"), QvImageRole::Outline);
    const QRectF rect = editingRect().adjusted(2, 0, 0, 1);
    painter.fillRect(rect, QvSkinColors::blackColor());
    ring.drawInRect(painter, rect);
    return rect;
}

void QvTableViewWithSelection::mouseDown(QMouseEvent *event)
{
    if (rowAtPoint(event->position()) < 0)
        return;
    QvPlainTableView::mouseDown(event);
}
