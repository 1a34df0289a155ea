#include "frameworks/skin-toolkit/Classes/View/QvViewWithBackgroundImage.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>
#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvViewWithBackgroundImage)

QvViewWithBackgroundImage::QvViewWithBackgroundImage(QWidget *parent) : QvView(parent) {}

QvViewWithBackgroundImage::~QvViewWithBackgroundImage() = default;

void QvViewWithBackgroundImage::setBackgroundImage(const QImage &image)
{
    _backgroundImage = image.copy();
    setNeedsDisplay();
}

void QvViewWithBackgroundImage::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    if (_backgroundImage.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(dirtyRect, _backgroundImage);
    painter.restore();
}

void QvViewWithBackgroundImage::mousePressEvent(QMouseEvent *event)
{
    QvView::makeFirstResponder(window(), nullptr);
    event->accept();
}
