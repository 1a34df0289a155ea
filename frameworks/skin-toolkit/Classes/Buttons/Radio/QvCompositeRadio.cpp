#include "frameworks/skin-toolkit/Classes/Buttons/Radio/QvCompositeRadio.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvTextAttributes.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainMatrix.h"

#include <QPainter>

#include <cmath>

namespace QvCompositeRadio {

QSizeF cellSize(const QvCell &cell, const QRectF &frame)
{
    if (const auto *matrix = qobject_cast<const QvPlainMatrix *>(cell.controlView()))
        return matrix->cellSize();
    return frame.size();
}

QImage makeComposite(QSizeF size)
{
    QImage image(QSize(int(std::ceil(std::max(size.width(), 1.0))), int(std::ceil(std::max(size.height(), 1.0)))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QRectF fromLowerLeft(const QRectF &rect, double compositeHeight)
{
    return QRectF(rect.x(), compositeHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

QSizeF ownSize(const QvSkinImage &image, QSizeF fallback)
{
    return image.isNull() ? fallback : QSizeF(image.image().size());
}

void drawValidityMark(QPainter &painter, const QRectF &frame, QPointF offset)
{
    QvTextAttributes attributes;
    attributes.font = QvFont::systemFontOfSize(15);
    if (auto font = QvFont::getDefaultRegularFont(15))
        attributes.font = *font;
    attributes.foreground = QvSkinColors::redColor();
    attributes.alignment = Qt::AlignRight | Qt::AlignTop;
    attributes.draw(painter, QStringLiteral("*"), frame.translated(offset));
}

} // namespace QvCompositeRadio
