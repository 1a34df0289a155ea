#pragma once
// Shared pieces of the slider tests: sliders made as a nib makes them,
// drags through QTest, a delegate that records its calls, and pixel finders
// that ignore coverage (text edges keep their colour over a transparent
// grab).

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QImage>
#include <QRectF>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <functional>
#include <initializer_list>

namespace QvSliderTesting {

// A slider of the class built as a nib builds it, with the values given.
template<class T>
std::unique_ptr<T> fromNib(const char *className, const QVariantMap &values)
{
    return QvSkinToolkit::createWithCoder<T>(QString::fromLatin1(className), values);
}

// Press at the first point, move through the others, release at the last.
inline void drag(QWidget &widget, std::initializer_list<QPoint> points, const std::function<void()> &afterEach = {})
{
    auto it = points.begin();
    QTest::mousePress(&widget, Qt::LeftButton, {}, *it);
    if (afterEach)
        afterEach();
    QPoint last = *it;
    for (++it; it != points.end(); ++it) {
        QTest::mouseMove(&widget, *it);
        last = *it;
        if (afterEach)
            afterEach();
    }
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, last);
}

// A pixel that is drawn (not clear) and whose colour is near the one given.
inline bool drawnNear(const QColor &pixel, const QColor &colour, int tolerance = 12)
{
    return pixel.alpha() > 0 && std::abs(pixel.red() - colour.red()) <= tolerance
        && std::abs(pixel.green() - colour.green()) <= tolerance && std::abs(pixel.blue() - colour.blue()) <= tolerance;
}

inline int countDrawn(const QImage &image, const QColor &colour, QRect area = {}, int tolerance = 12)
{
    area = area.isNull() ? image.rect() : (area & image.rect());
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            found += drawnNear(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
    }
    return found;
}

// The bounding box of the pixels near the colour in the area (null when none).
inline QRect boxOf(const QImage &image, const QColor &colour, QRect area = {}, int tolerance = 12)
{
    area = area.isNull() ? image.rect() : (area & image.rect());
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (drawnNear(image.pixelColor(x, y), colour, tolerance))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Saves a grab for a person to look at, when QV_SLIDER_GRABS names a folder.
inline void keep(const QImage &image, const QString &name)
{
    const QByteArray folder = qgetenv("QV_SLIDER_GRABS");
    if (!folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + u'/' + name + QStringLiteral(".png"));
}

} // namespace QvSliderTesting
