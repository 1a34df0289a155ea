#pragma once
// The drawing the skinned progress bars share: a fill colour made from an
// image (a tiled pattern; plain green where the image is missing) and the
// fill of a bar from its left edge, clipped to a path. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"

#include <QBrush>
#include <QPainterPath>

namespace QvProgressDrawing {

// The image tiled from the view's origin, or plain green without pixels.
[[nodiscard]] QBrush patternOf(const QvSkinImage &image);
// A rounded rectangle with both radii the given fraction of its height.
[[nodiscard]] QPainterPath roundedBar(const QRectF &bar, double radiusFraction);
[[nodiscard]] QPainterPath plainBar(const QRectF &bar);
// Fills {bar origin, fill width, bar height} with the brush inside the clip.
void fill(QPainter &painter, const QPainterPath &clip, const QRectF &bar, double fillWidth, const QBrush &brush);

} // namespace QvProgressDrawing
