#include "apps/configurator/app/QvProductSelectorLayout.h"

#include "apps/configurator/app/QvProductSelectorKeys.h"

#include <algorithm>
#include <cmath>

using namespace QvProductSelectorKeys;

QList<QPointF> QvProductSelectorLayout::flow(const QList<QSizeF> &sizes, double width)
{
    QList<QPointF> origins;
    origins.reserve(sizes.size());
    double x = kGap;
    double y = kGap;
    double rowBottom = 0;
    for (const QSizeF &size : sizes) {
        if (x + size.width() > width) {
            y = rowBottom + kGap;
            x = kGap;
        }
        origins.append(QPointF(x, y));
        x += size.width() + kGap;
        rowBottom = std::max(rowBottom, y + size.height());
    }
    return origins;
}

std::optional<int> QvProductSelectorLayout::holderAt(const QList<QRectF> &frames, QPointF point)
{
    for (int i = 0; i < frames.size(); ++i) {
        if (frames[i].contains(point))
            return i;
    }
    return std::nullopt;
}

int QvProductSelectorLayout::reorderedIndex(int dragged, int over)
{
    // Taking the dragged holder out shifts the later ones down by one, so
    // "just after a later holder" and "just before an earlier one" both land
    // on that holder's own index.
    (void)dragged;
    return over;
}

bool QvProductSelectorLayout::isDrag(QPointF start, QPointF now)
{
    return std::abs(now.x() - start.x()) >= 1.0 || std::abs(now.y() - start.y()) >= 1.0;
}

double QvProductSelectorLayout::widthAfterAdding(int count, double oldWidth)
{
    return count < kScrolledTiles + 1 ? kStripWidth : oldWidth + kItemStride;
}

double QvProductSelectorLayout::leftScrollTarget(double x)
{
    return x <= kItemStride ? 0 : x - kItemStride;
}

QvProductSelectorLayout::NameLayout QvProductSelectorLayout::nameLayout(double measuredHeight, int osMajor,
                                                                         int osMinor)
{
    // The boxes are given from the tile's bottom edge; here they are placed
    // from its top.
    const bool modern = osMajor >= 10 && osMinor >= 11;
    const bool twoLines = modern ? measuredHeight >= kTwoLineHeight : measuredHeight > 38;
    const double boxHeight = twoLines ? kNameBoxHeight : kTwoLineHeight;
    const double fromBottom = twoLines ? -13 : -4;
    return {QRectF(0, kItemHeight - fromBottom - boxHeight, kItemWidth, boxHeight),
            twoLines ? kNameFontSize : kNameMeasureFontSize};
}
