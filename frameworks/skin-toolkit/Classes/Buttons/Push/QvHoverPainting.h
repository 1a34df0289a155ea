#pragma once
// The shapes the hover-aware cells draw over their buttons: the outline
// inset by half a point, the dark panel of a disabled button, and a path
// filled with a gradient at an angle. Main thread.

#include <QColor>
#include <QGradientStops>
#include <QPainterPath>
#include <QRectF>

#include <optional>

class QPainter;

namespace QvHoverPainting {

// The frame inset by half a point on each side (origin + 0.5, size - 1.0).
[[nodiscard]] QRectF halfPointInset(const QRectF &frame);
[[nodiscard]] QPainterPath roundedPath(const QRectF &rect, qreal radius);
void strokePath(QPainter &painter, const QPainterPath &path, const QColor &color, qreal width);
// The rounded rectangle at the frame's origin, one point larger, stroked
// and filled with the background colour darkened to a third (black without
// one): it covers a disabled button.
void drawDarkPanel(QPainter &painter, const QRectF &frame, const std::optional<QColor> &background);
// Fills the path with the gradient running at the angle, in degrees from the
// x axis towards the y axis of the control's own (y-down) coordinates, so it
// spans the path's bounding rectangle.
void fillWithGradient(QPainter &painter, const QPainterPath &path, const QGradientStops &stops, qreal degrees);

} // namespace QvHoverPainting
