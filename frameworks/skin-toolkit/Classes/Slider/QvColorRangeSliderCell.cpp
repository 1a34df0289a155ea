#include "frameworks/skin-toolkit/Classes/Slider/QvColorRangeSliderCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvColorRangeSliderCell)

const QvHorizontalSliderLook &QvColorRangeSliderCell::look() const
{
    static const QvHorizontalSliderLook kLook = [] {
        QvHorizontalSliderLook look;
        look.bar = QvSliderImage::named(QStringLiteral("color_segmented"), QvImageRole::SliderBar, QvHorizontalSliderLook::kStripSize);
        look.disabledBar = QvSliderImage::named(QStringLiteral("grayslider"), QvImageRole::SliderBar, QvHorizontalSliderLook::kBarSize);
        look.knob = QvSliderImage::resource(QStringLiteral("frequency_sliderKnob.png"), QvImageRole::SliderKnob, QvHorizontalSliderLook::kKnobSize);
        look.tick = QvSliderImage::resource(QStringLiteral("tickmark.png"), QvImageRole::TickMark, QvHorizontalSliderLook::kTickSize);
        look.barDrawing = QvHorizontalSliderLook::BarDrawing::StartOnly;
        look.barYShift = -10;
        look.knobYOffset = 18;
        look.knobText = true;
        look.ticksAndLabels = true;
        return look;
    }();
    return kLook;
}
