#include "frameworks/skin-toolkit/Classes/View/QvBackgroundView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvBackgroundView)

QvBackgroundView::QvBackgroundView(QWidget *parent) : QvView(parent) {}

QvBackgroundView::~QvBackgroundView() = default;

void QvBackgroundView::setBackground(const QColor &background)
{
    if (background == _background)
        return;
    _background = background;
    setNeedsDisplay();
}

void QvBackgroundView::drawRect(QPainter &painter, const QRectF &)
{
    if (_background.isValid())
        painter.fillRect(rect(), _background);
}
