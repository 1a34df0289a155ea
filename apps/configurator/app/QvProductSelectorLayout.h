#pragma once
// The tile strip's geometry as pure functions of the holders' sizes and the
// pointer's positions, so that the flow, the drag reordering and the name
// and strip sizes are tested apart from painting. Coordinates have their
// origin at the top left, y growing downwards. Any thread.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

class QvProductSelectorLayout
{
public:
    // The row-wrapping flow from the left: 5 points from the edges and
    // between tiles; a tile that does not fit starts a new row 5 points
    // below the tallest tile of the row above. One origin per size.
    [[nodiscard]] static QList<QPointF> flow(const QList<QSizeF> &sizes, double width);

    // The holder (index in the grid's order) whose frame holds the point;
    // the first in order when several do.
    [[nodiscard]] static std::optional<int> holderAt(const QList<QRectF> &frames, QPointF point);

    // Where the dragged holder goes when the pointer is over the holder at
    // index `over`: just after it when `over` is larger, just before it
    // otherwise. The answer is the dragged holder's new index.
    [[nodiscard]] static int reorderedIndex(int dragged, int over);

    // A mouse-down and a later position that are 1 point or more apart in x
    // or y make a drag.
    [[nodiscard]] static bool isDrag(QPointF start, QPointF now);

    // The strip's width after a tile is added to `count - 1` tiles: 354 for
    // up to three, else the old width plus 118.
    [[nodiscard]] static double widthAfterAdding(int count, double oldWidth);

    // The left scroll button's target: one tile and gap back, or 0.
    [[nodiscard]] static double leftScrollTarget(double x);

    // The name's box in a tile, and its font size, for a name whose height
    // measured at 12 points in the tile's width is `measuredHeight`: two
    // lines at 10 points from 40 points high, else one line at 12 points.
    struct NameLayout
    {
        QRectF frame;
        double fontSize;
    };
    [[nodiscard]] static NameLayout nameLayout(double measuredHeight, int osMajor, int osMinor);
};
