#pragma once
// The key shapes of the hot-spot key cell, one row per key identifier with a
// drawing of its own (every other identifier is an ordinary key): the shape
// its highlight or pattern fills, its pattern corner triangle and its
// selection outline. Coordinates are the cell frame's, y down. Main thread.

#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace QvKeyShapes {

enum class Kind { Ordinary, Enter, AdvancedEnter, Ths, Underglow, SpaceBarOrFn, SelectionOnly };

[[nodiscard]] Kind kindOf(const QString &identifier);
// The outline the "ENTER" key's hover image fills.
[[nodiscard]] QPainterPath enterOutline(const QRectF &frame);
// The shape the pattern style and the highlight fill; empty for none.
[[nodiscard]] QPainterPath fillShape(Kind kind, const QRectF &frame);
// The pattern style's corner triangle; empty for none.
[[nodiscard]] QPainterPath cornerTriangle(Kind kind, const QRectF &frame, int tag);
// The selection outline and its line width.
struct Outline
{
    QPainterPath path;
    qreal width = 1.0;
};
[[nodiscard]] Outline selectionOutline(Kind kind, const QRectF &frame);
// The inner rounded outline a selected space bar or FN key gets first.
[[nodiscard]] QPainterPath innerRoundedOutline(const QRectF &frame);

} // namespace QvKeyShapes
