#pragma once
// One image of the skin, loaded by name from the toolkit's resource folder,
// with the role that decides its flat fallback. Drawing stretches the whole
// image over the target rectangle (source-over, full opacity); a missing
// image draws its role's fallback instead. Cheap to copy. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"

#include <QImage>
#include <QString>

class QPainter;

class QvSkinImage
{
public:
    QvSkinImage() = default;
    // An image made in code (a cell's own image).
    explicit QvSkinImage(QImage image, QvImageRole role = QvImageRole::Panel, QString name = {});

    // The resource "<name>.png" (pathForResource(name, "png")).
    [[nodiscard]] static QvSkinImage imageNamed(const QString &name, QvImageRole role);
    // The image resource of that file name, extension included ("button.png").
    [[nodiscard]] static QvSkinImage imageResource(const QString &fileName, QvImageRole role);

    // No pixels: the file was missing or unreadable (or none was asked for).
    [[nodiscard]] bool isNull() const { return _image.isNull(); }
    // An image was asked for, whether or not it loaded.
    [[nodiscard]] bool isSet() const { return !_name.isEmpty() || !_image.isNull(); }
    [[nodiscard]] const QImage &image() const { return _image; }
    [[nodiscard]] const QString &name() const { return _name; }
    [[nodiscard]] QvImageRole role() const { return _role; }

    void drawInRect(QPainter &painter, const QRectF &rect) const;

private:
    QImage _image;
    QvImageRole _role = QvImageRole::Decoration;
    QString _name;
};
