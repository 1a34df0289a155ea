#include "frameworks/skin-toolkit/Classes/View/QvColorWell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

#include <algorithm>

QV_SKIN_TOOLKIT_CLASS(QvColorWell)

namespace {

constexpr double kDisabledDarkening = 0.9;
constexpr double kDiagonalWidth = 1.5;
constexpr double kColorWellLineWidth = 0.2;

// The well's frame F and swatch S in y-down coordinates. In y-up points F is
// the bounds inset by 1 and moved up by 1, (1, 2, w - 2, h - 2), and S is F
// inset by 2; the base line runs half a point below F.
struct WellGeometry
{
    QRectF frame;
    QRectF swatch;
    QLineF baseLine;
};

WellGeometry geometryOf(const QRectF &bounds)
{
    const QRectF frame(bounds.left() + 1, bounds.top(), bounds.width() - 2, bounds.height() - 2);
    const double baseY = frame.bottom() + 0.5;
    return {frame, frame.adjusted(2, 2, -2, -2), QLineF(frame.left(), baseY, frame.width() + 1.0, baseY)};
}

void colorWellStroke(QPainter &painter, const QColor &color, double width, Qt::PenCapStyle cap = Qt::SquareCap)
{
    painter.setPen(QPen(color, width, Qt::SolidLine, cap));
    painter.setBrush(Qt::NoBrush);
}

} // namespace

QvColorWell::QvColorWell(QWidget *parent) : QvPlainColorWell(parent) {}

QvColorWell::~QvColorWell() = default;

bool QvColorWell::showsNoColor(const QColor &color)
{
    // A colour without an RGB form shows as no colour too.
    if (!color.isValid() || color == QvSkinColors::clearColor())
        return true;
    const QColor rgb = color.toRgb();
    return rgb.redF() == 0 && rgb.greenF() == 0 && rgb.blueF() == 0;
}

void QvColorWell::drawRect(QPainter &painter, const QRectF &)
{
    const WellGeometry well = geometryOf(QRectF(rect()));
    const QColor rgb = color().isValid() ? color().toRgb() : QvSkinColors::clearColor();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!isEnabled()) {
        painter.fillRect(well.swatch, QColor::fromRgbF(std::max(0.0f, rgb.redF() - float(kDisabledDarkening)),
                                                       std::max(0.0f, rgb.greenF() - float(kDisabledDarkening)),
                                                       std::max(0.0f, rgb.blueF() - float(kDisabledDarkening)),
                                                       rgb.alphaF()));
    } else if (showsNoColor(color())) {
        painter.fillRect(well.swatch, QvSkinColors::blackColor());
        painter.save();
        painter.setClipRect(well.frame);
        colorWellStroke(painter, QvSkinColors::redColor(), kDiagonalWidth, Qt::RoundCap);
        painter.drawLine(well.frame.bottomLeft(), well.frame.topRight());
        painter.restore();
    } else {
        painter.fillRect(well.swatch, color());
    }
    const bool enabled = isEnabled();
    colorWellStroke(painter, enabled ? QvSkinColors::lightGrayColor() : QvSkinColors::calibratedWhite(0.75f, 1.0f), kColorWellLineWidth);
    painter.drawRect(well.frame.adjusted(0.5, 0.5, -0.5, -0.5));
    colorWellStroke(painter, enabled ? QvSkinColors::lightGrayColor() : QvSkinColors::calibratedWhite(0.75f, 0.25f), kColorWellLineWidth);
    painter.drawLine(well.baseLine);
    painter.restore();
}
