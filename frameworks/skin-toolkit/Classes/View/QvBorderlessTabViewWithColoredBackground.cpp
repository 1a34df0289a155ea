#include "frameworks/skin-toolkit/Classes/View/QvBorderlessTabViewWithColoredBackground.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvBorderlessTabViewWithColoredBackground)

QvBorderlessTabViewWithColoredBackground::QvBorderlessTabViewWithColoredBackground(QWidget *parent)
    : QvPlainTabView(parent)
{
}

QvBorderlessTabViewWithColoredBackground::~QvBorderlessTabViewWithColoredBackground() = default;

void QvBorderlessTabViewWithColoredBackground::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    painter.fillRect(dirtyRect, QvSkinColors::blackColor());
}

void QvBorderlessTabViewWithColoredBackground::mouseDown(QMouseEvent *event)
{
    endEditingUnlessFocused();
    QvPlainTabView::mouseDown(event);
}
