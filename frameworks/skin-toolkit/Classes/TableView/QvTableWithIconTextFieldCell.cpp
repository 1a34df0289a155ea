#include "frameworks/skin-toolkit/Classes/TableView/QvTableWithIconTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvTableDrawing.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvTableWithIconTextFieldCell)

QvTableWithIconTextFieldCell::QvTableWithIconTextFieldCell()
{
    setDrawsBackground(false);
    setEditable(true);
    setFocusRingType(QvFocusRingType::None);
}

void QvTableWithIconTextFieldCell::setIconImage(const QvSkinImage &image)
{
    if (image.isSet())
        _iconImage = image;
}

void QvTableWithIconTextFieldCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    painter.fillRect(frame, isHighlighted() ? QvSkinColors::listHighlight() : QvSkinColors::blackColor());
    drawMacroImage(painter, frame);
    drawInteriorWithFrame(painter, frame, view);
}

void QvTableWithIconTextFieldCell::drawMacroImage(QPainter &painter, const QRectF &frame) const
{
    // The frame inset by 13 and 8, then 2 points up.
    if (_iconImage.isSet())
        _iconImage.drawInRect(painter, QRectF(frame.x() + 13, frame.y() + 6, kIconSide, kIconSide));
}

QRectF QvTableWithIconTextFieldCell::titleRectForBounds(const QRectF &bounds) const
{
    return QvPlainTextFieldCell::titleRectForBounds(bounds).translated(40, 5);
}

QvTextAttributes QvTableWithIconTextFieldCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainTextFieldCell::textAttributes();
    attributes.foreground = QvTableDrawing::textColor(*this, QvSkinColors::enabledText(), QvSkinColors::whiteColor());
    if (auto font = QvFont::getDefaultRegularFont(11))
        attributes.font = *font;
    return attributes;
}
