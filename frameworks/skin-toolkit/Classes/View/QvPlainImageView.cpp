#include "frameworks/skin-toolkit/Classes/View/QvPlainImageView.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvPlainImageView)

QvPlainImageView::QvPlainImageView(QWidget *parent) : QvView(parent) {}

QvPlainImageView::~QvPlainImageView() = default;

void QvPlainImageView::setImage(const QImage &image)
{
    _image = image;
    setNeedsDisplay();
}

void QvPlainImageView::drawRect(QPainter &painter, const QRectF &)
{
    if (_image.isNull())
        return;
    const QSizeF fitted = QSizeF(_image.size()).boundedTo(size()).isEmpty()
        ? QSizeF()
        : QSizeF(_image.size()).scaled(QSizeF(_image.size()).boundedTo(size()), Qt::KeepAspectRatio);
    QRectF target(QPointF(), fitted);
    target.moveCenter(QRectF(rect()).center());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, _image);
    painter.restore();
}
