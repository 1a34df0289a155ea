#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinResources.h"

#include <QPainter>

namespace {

QImage readImage(const QString &path)
{
    return path.isEmpty() ? QImage() : QImage(path);
}

} // namespace

QvSkinImage::QvSkinImage(QImage image, QvImageRole role, QString name)
    : _image(std::move(image))
    , _role(role)
    , _name(std::move(name))
{
}

QvSkinImage QvSkinImage::imageNamed(const QString &name, QvImageRole role)
{
    return QvSkinImage(readImage(QvSkinResources::pathForResource(name, QStringLiteral("png"))), role, name);
}

QvSkinImage QvSkinImage::imageResource(const QString &fileName, QvImageRole role)
{
    return QvSkinImage(readImage(QvSkinResources::pathForImageResource(fileName)), role, fileName);
}

void QvSkinImage::drawInRect(QPainter &painter, const QRectF &rect) const
{
    if (_image.isNull()) {
        QvFlatFallback::draw(painter, _role, rect);
        return;
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(rect, _image);
    painter.restore();
}
