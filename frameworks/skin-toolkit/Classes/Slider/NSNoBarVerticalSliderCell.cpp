#include "frameworks/skin-toolkit/Classes/Slider/NSNoBarVerticalSliderCell.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvSliderDrawing.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(NSNoBarVerticalSliderCell)

namespace {

const QvSliderImage &arrowImage()
{
    static const QvSliderImage image =
        QvSliderImage::resource(QStringLiteral("PointerArrwWhite_x1.png"), QvImageRole::SliderArrow, {12, 10});
    return image;
}

} // namespace

void NSNoBarVerticalSliderCell::drawKnob(QPainter &painter, const QRectF &r)
{
    const QvSliderImage &arrow = arrowImage();
    const qreal y = r.y() + 1.5 * knobGapY(r, arrow) + arrow.height();
    QvSliderDrawing::compositeAt(painter, arrow, QPointF(knobImageX(r, arrow), y), isEnabled() ? 1.0 : 0.6);
}
