#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverButtonCell.h"

QvHoverButtonCell::QvHoverButtonCell()
{
    clearDrawValues();
}

void QvHoverButtonCell::initWithCoder(const QVariantMap &values)
{
    QvSkinnedButtonCell::initWithCoder(values);
    clearDrawValues();
}

void QvHoverButtonCell::clearDrawValues()
{
    _buttonLabel.clear();
    _isHovered = false;
    _isSelected = false;
    setHighlightsBy(0);
}

void QvHoverButtonCell::drawTitle(QPainter &painter, const QRectF &rect)
{
    QvTextAttributes attributes = textAttributes();
    attributes.alignment = (attributes.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    attributes.draw(painter, _buttonLabel, rect);
}
