#include "frameworks/skin-toolkit/Classes/TableView/QvTableHeaderTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvTableDrawing.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvTableHeaderTextFieldCell)

QvTableHeaderTextFieldCell::QvTableHeaderTextFieldCell()
{
    setDrawsBackground(false);
    setEditable(true);
}

void QvTableHeaderTextFieldCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    painter.fillRect(frame, QvSkinColors::grayColor());
    QvTableDrawing::setFieldEditorSelectionColor(view, QvSkinColors::lightGrayColor());
    drawInteriorWithFrame(painter, frame, view);
}

std::optional<QColor> QvTableHeaderTextFieldCell::highlightColorWithFrame(const QRectF &, QWidget *) const
{
    return std::nullopt;
}

QvTextAttributes QvTableHeaderTextFieldCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainTextFieldCell::textAttributes();
    attributes.foreground = QvTableDrawing::textColor(*this, QvSkinColors::whiteColor(), QvSkinColors::blackColor());
    if (auto font = QvFont::getDefaultBoldFont(12))
        attributes.font = *font;
    return attributes;
}
