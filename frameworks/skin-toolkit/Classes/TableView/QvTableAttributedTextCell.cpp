#include "frameworks/skin-toolkit/Classes/TableView/QvTableAttributedTextCell.h"

QvTableAttributedTextCell::QvTableAttributedTextCell()
{
    setDrawsBackground(false);
}

void QvTableAttributedTextCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    drawInteriorWithFrame(painter, frame, view);
}

QvTextAttributes QvTableAttributedTextCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainTextFieldCell::textAttributes();
    if (_attributes)
        _attributes->applyTo(attributes);
    return attributes;
}

std::optional<QColor> QvTableAttributedTextCell::highlightColorWithFrame(const QRectF &, QWidget *) const
{
    return std::nullopt;
}
