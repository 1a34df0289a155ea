#include "frameworks/skin-toolkit/Classes/TableView/QvTableViewTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvTableViewTextFieldCell)

QvTableViewTextFieldCell::QvTableViewTextFieldCell()
{
    setDrawsBackground(false);
    setEditable(true);
}

void QvTableViewTextFieldCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    painter.fillRect(frame, QvSkinColors::blackColor());
    drawInteriorWithFrame(painter, frame, view);
}

std::optional<QColor> QvTableViewTextFieldCell::highlightColorWithFrame(const QRectF &, QWidget *) const
{
    return QvSkinColors::blackColor();
}

QvTextAttributes QvTableViewTextFieldCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainTextFieldCell::textAttributes();
    attributes.foreground = QvSkinColors::enabledText();
    if (auto font = QvFont::getDefaultRegularFont(12))
        attributes.font = *font;
    return attributes;
}
