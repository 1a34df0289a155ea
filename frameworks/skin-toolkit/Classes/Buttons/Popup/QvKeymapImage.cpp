#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvKeymapImage.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace QvKeymapImage {

bool draw(QPainter &painter, const QString &path, const QRectF &box)
{
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(box, image);
    painter.restore();
    return true;
}

} // namespace QvKeymapImage
