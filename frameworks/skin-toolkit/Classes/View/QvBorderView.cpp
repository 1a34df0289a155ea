#include "frameworks/skin-toolkit/Classes/View/QvBorderView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvBorderView)

QvBorderView::QvBorderView(QWidget *parent) : QvView(parent) {}

QvBorderView::~QvBorderView() = default;

void QvBorderView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    QvView::drawRect(painter, dirtyRect);
    // The line lies just inside the rectangle, so none of it is clipped.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QvSkinColors::calibratedWhite(0.8f, 0.8f), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(dirtyRect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}
