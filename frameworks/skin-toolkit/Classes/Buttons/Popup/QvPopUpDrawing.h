#pragma once
// Drawing helpers shared by the pop-up faces and menu rows: the one
// conversion from the y-up rectangles of the menu rows, images at their own
// size (upright or mirrored, as a flip-drawn image lands), the title drawn
// from the top of its rectangle, and the rounded middle of a face.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvTextAttributes.h"

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace QvPopUpDrawing {

// A y-up rectangle in a view of the given height, in y-down coordinates.
[[nodiscard]] QRectF fromYUp(const QRectF &rect, qreal height);
// Half the height, rounded half away from zero.
[[nodiscard]] qreal middleOf(qreal height);
// The image's size, or the given size where the image is missing.
[[nodiscard]] QSizeF sizeOf(const QvSkinImage &image, QSizeF missingSize);
// The image at its own size with its top-left corner there, upright or
// vertically mirrored (a missing image draws its role's fallback, mirrored
// alike).
void drawImage(QPainter &painter, const QvSkinImage &image, QPointF topLeft, QSizeF missingSize, bool mirrored);
// A face's arrow as the faces place it: the frame flipped vertically once
// (translated by its height and scaled by -1) and the image drawn at
// (ax, m + offset), m the frame's rounded middle, lands upright with its
// top at h - (m + offset) - ih; under a second flip it lands mirrored with
// its top at m + offset.
void drawFaceArrow(QPainter &painter, const QvSkinImage &arrow, const QRectF &frame, qreal ax, qreal offset,
                   bool mirrored, QSizeF missingSize);
// One line from the top of the rectangle, aligned and truncated as the
// attributes say.
void drawTextFromTop(QPainter &painter, const QString &text, const QRectF &rect, const QvTextAttributes &attributes);

} // namespace QvPopUpDrawing
