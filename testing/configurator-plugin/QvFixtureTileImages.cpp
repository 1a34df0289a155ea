#include "testing/configurator-plugin/QvFixtureTileImages.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

QImage tile(bool on)
{
    QImage image(113, 115, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(30, 30, 30));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(0, 68, 113, 47), on ? QColor(20, 20, 20) : QColor(205, 205, 205));
    painter.setBrush(on ? QColor(120, 200, 120) : QColor(110, 110, 110));
    painter.drawRoundedRect(QRectF(40, 10, 33, 52), 15, 15);
    painter.setBrush(on ? QColor(40, 90, 40) : QColor(60, 60, 60));
    painter.drawRect(QRectF(55.5, 12, 2, 16));
    return image;
}

} // namespace

bool QvFixtureTileImages::drawTiles(const QString &resourcesFolder, const QString &product)
{
    if (!QDir().mkpath(resourcesFolder))
        return false;
    return tile(false).save(resourcesFolder + u'/' + product + QLatin1String(".png"))
        && tile(true).save(resourcesFolder + u'/' + product + QLatin1String("_ON.png"));
}

bool QvFixtureTileImages::drawSkin(const QString &resourcesFolder)
{
    const QString folder = resourcesFolder + QLatin1String("/Skin");
    if (!QDir().mkpath(folder))
        return false;
    QImage image(960, 640, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, 640);
    gradient.setColorAt(0, QColor(16, 40, 24));
    gradient.setColorAt(1, QColor(8, 12, 10));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(QColor(40, 90, 55, 120), 1));
    for (int x = -640; x < 960; x += 24)
        painter.drawLine(x, 640, x + 640, 0);
    painter.end();
    return image.save(folder + QLatin1String("/main_window_bgd.png"));
}
