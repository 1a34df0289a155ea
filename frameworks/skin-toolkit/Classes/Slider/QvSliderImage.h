#pragma once
// An image of the sliders with the size it measures: its own size, or where
// the file is missing a nominal size of its role, so that rows, hit bands
// and labels keep their places and the flat fallback is drawn there. Cheap
// to copy. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

#include <QSizeF>

class QPainter;

class QvSliderImage
{
public:
    QvSliderImage() = default;
    QvSliderImage(QvSkinImage image, QSizeF nominalSize);
    // An image handed in by a caller (no nominal size: none measures zero).
    explicit QvSliderImage(QvSkinImage image);

    // The resource "<name>.png" and the image resource of that file name.
    [[nodiscard]] static QvSliderImage named(const QString &name, QvImageRole role, QSizeF nominalSize);
    [[nodiscard]] static QvSliderImage resource(const QString &fileName, QvImageRole role, QSizeF nominalSize);

    // An image was asked for (loaded or not).
    [[nodiscard]] bool isSet() const { return _image.isSet(); }
    [[nodiscard]] bool isNull() const { return _image.isNull(); }
    [[nodiscard]] const QvSkinImage &skinImage() const { return _image; }
    [[nodiscard]] QSizeF size() const;
    [[nodiscard]] qreal width() const { return size().width(); }
    [[nodiscard]] qreal height() const { return size().height(); }

    // Stretched over the rectangle (the fallback where missing).
    void drawInRect(QPainter &painter, const QRectF &rect, qreal opacity = 1.0) const;

    friend bool operator==(const QvSliderImage &a, const QvSliderImage &b)
    {
        return a._image.name() == b._image.name() && a._image.image().cacheKey() == b._image.image().cacheKey();
    }

private:
    QvSkinImage _image;
    QSizeF _nominalSize;
};
