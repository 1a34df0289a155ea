#include "frameworks/skin-toolkit/Classes/TableView/QvMacroTableView.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvMacroTextFieldCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvMacroTableView)

QvMacroTableView::QvMacroTableView(QWidget *parent)
    : QvPlainTableView(parent)
{
}

QColor QvMacroTableView::highlightColor()
{
    return QvSkinColors::listHighlight();
}

void QvMacroTableView::initWithCoder(const QVariantMap &values)
{
    QvPlainTableView::initWithCoder(values);
    setBackgroundColor(QvSkinColors::blackColor());
    setFocusRingType(QvFocusRingType::None);
    setUsesAlternatingRowBackgroundColors(false);
    setRowHeight(kRowHeight);
    _isRecording = false;
    for (int column = 0; column < numberOfColumns(); ++column)
        tableColumnAt(column)->setDataCell(std::make_unique<QvMacroTextFieldCell>());
}

std::optional<QColor> QvMacroTableView::highlightColorForCell(QvCell *) const
{
    return highlightColor();
}

void QvMacroTableView::mouseDown(QMouseEvent *event)
{
    makeWindowKeyForPress();
    QvPlainTableView::mouseDown(event);
}

QRectF QvMacroTableView::drawEditingRectWhileCurrentlyEditing(QPainter &painter, bool)
{
    const QRectF rect = editingRect();
    painter.fillRect(rect, highlightColor());
    return rect;
}

bool QvMacroTableView::performKeyEquivalent(QKeyEvent *)
{
    return _isRecording;
}
