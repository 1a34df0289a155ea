#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMixedStatePainting.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverPainting.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

namespace {

constexpr qreal kRadius = 2.0;
constexpr qreal kMixedStatePaintingLineWidth = 0.6;
constexpr qreal kGradientAngle = 300.0;

QGradientStops hoverStops()
{
    return {{0.0, QvSkinColors::blackColor()},
            {0.5, QColor::fromRgbF(0.13f, 0.13f, 0.13f, 1.0f)},
            {1.0, QvSkinColors::blackColor()}};
}

QGradientStops onStops()
{
    return {{0.0, QvSkinColors::blackColor()},
            {0.5, QColor::fromRgbF(0.1f, 0.2f, 0.1f, 0.6f)},
            {1.0, QvSkinColors::blackColor()}};
}

} // namespace

namespace QvMixedStatePainting {

void drawPanel(QPainter &painter, const QRectF &frame, bool hovered, bool on)
{
    using namespace QvHoverPainting;
    const QPainterPath path = roundedPath(halfPointInset(frame), kRadius);
    if (hovered)
        fillWithGradient(painter, path, hoverStops(), kGradientAngle);
    if (on)
        fillWithGradient(painter, path, onStops(), kGradientAngle);
    strokePath(painter, path, on ? QvSkinColors::greenColor() : QvSkinColors::calibratedWhite(0.2f, 0.8f), kMixedStatePaintingLineWidth);
}

} // namespace QvMixedStatePainting
