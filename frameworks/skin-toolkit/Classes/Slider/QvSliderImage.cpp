#include "frameworks/skin-toolkit/Classes/Slider/QvSliderImage.h"

#include <QPainter>

QvSliderImage::QvSliderImage(QvSkinImage image, QSizeF nominalSize)
    : _image(std::move(image))
    , _nominalSize(nominalSize)
{
}

QvSliderImage::QvSliderImage(QvSkinImage image)
    : _image(std::move(image))
{
}

QvSliderImage QvSliderImage::named(const QString &name, QvImageRole role, QSizeF nominalSize)
{
    return QvSliderImage(QvSkinImage::imageNamed(name, role), nominalSize);
}

QvSliderImage QvSliderImage::resource(const QString &fileName, QvImageRole role, QSizeF nominalSize)
{
    return QvSliderImage(QvSkinImage::imageResource(fileName, role), nominalSize);
}

QSizeF QvSliderImage::size() const
{
    if (!_image.isNull())
        return QSizeF(_image.image().size()) / _image.image().devicePixelRatio();
    return _image.isSet() ? _nominalSize : QSizeF();
}

void QvSliderImage::drawInRect(QPainter &painter, const QRectF &rect, qreal opacity) const
{
    if (!_image.isSet() || rect.isEmpty())
        return;
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    if (_image.isNull()) {
        QvFlatFallback::draw(painter, _image.role(), rect);
    } else {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(rect, _image.image());
    }
    painter.restore();
}
