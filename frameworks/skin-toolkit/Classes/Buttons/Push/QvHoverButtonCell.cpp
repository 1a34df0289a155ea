#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverPainting.h"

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

bool QvHoverButtonCell::drawUnlessCoveredByDarkPanel(QPainter &painter, const QRectF &frame, QWidget *view)
{
    QvSkinnedButtonCell::drawWithFrame(painter, frame, view);
    if (isEnabled())
        return true;
    QvHoverPainting::drawDarkPanel(painter, frame, _backgroundColor);
    return false;
}
