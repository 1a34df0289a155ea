#include "apps/configurator/app/QvConfiguratorResources.h"

#include "platform/foundation/Paths.h"

#include <QFileInfo>
#include <QPainter>

QString QvConfiguratorResources::folder()
{
    return qv::Paths::map(QLatin1String(kFixedFolder));
}

QString QvConfiguratorResources::pathForResource(const QString &name, const QString &type)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(QLatin1String("..")) || type.contains(u'/'))
        return {};
    const QString path = folder() + u'/' + name + (type.isEmpty() ? QString() : u'.' + type);
    return QFileInfo(path).isFile() ? path : QString();
}

QImage QvConfiguratorResources::imageNamed(const QString &name)
{
    const QString path = pathForResource(name, QStringLiteral("png"));
    return path.isEmpty() ? QImage() : QImage(path);
}

QImage QvConfiguratorResources::imageNamed(const QString &name, QvImageRole role, QSize size)
{
    QImage image = imageNamed(name);
    if (!image.isNull() || size.isEmpty())
        return image;
    image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QvFlatFallback::draw(painter, role, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}
