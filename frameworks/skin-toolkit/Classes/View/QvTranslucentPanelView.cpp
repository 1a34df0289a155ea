#include "frameworks/skin-toolkit/Classes/View/QvTranslucentPanelView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QPainter>

QvTranslucentPanelView::QvTranslucentPanelView(double radiusX, double radiusY, double whiteAlpha, QWidget *parent)
    : QvView(parent)
    , _radiusX(radiusX)
    , _radiusY(radiusY)
    , _whiteAlpha(whiteAlpha)
{
}

QvTranslucentPanelView::~QvTranslucentPanelView() = default;

void QvTranslucentPanelView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    QvView::drawRect(painter, dirtyRect);
    // A gradient of one stop is that colour throughout.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QvSkinColors::srgb(255, 255, 255, _whiteAlpha));
    painter.drawRoundedRect(QRectF(rect()), _radiusX, _radiusY);
    painter.restore();
}
