#pragma once
// What the two composite radio cells share: the size of their composite
// (the matrix's cell size, or the frame's outside a matrix), the placing of
// images in a composite whose origin is its lower left corner, and the red
// validity mark. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;
class QvCell;

namespace QvCompositeRadio {

[[nodiscard]] QSizeF cellSize(const QvCell &cell, const QRectF &frame);
// A transparent image of the size, for the composite.
[[nodiscard]] QImage makeComposite(QSizeF size);
// The y-down rectangle of a rectangle given from the composite's lower left.
[[nodiscard]] QRectF fromLowerLeft(const QRectF &rect, double compositeHeight);
// The size an image is drawn at: its own, or the fallback's where missing.
[[nodiscard]] QSizeF ownSize(const QvSkinImage &image, QSizeF fallback);
// The red "*" (DINPro-Regular 15, right-aligned) in the frame moved by the offset.
void drawValidityMark(QPainter &painter, const QRectF &frame, QPointF offset);

} // namespace QvCompositeRadio
