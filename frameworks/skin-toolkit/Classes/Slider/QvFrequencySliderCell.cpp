#include "frameworks/skin-toolkit/Classes/Slider/QvFrequencySliderCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvFrequencySliderCell)

const QvHorizontalSliderLook &QvFrequencySliderCell::look() const
{
    static const QvHorizontalSliderLook kLook = [] {
        QvHorizontalSliderLook look;
        look.bar = QvSliderImage::named(QStringLiteral("frequency_slider"), QvImageRole::SliderBar, QvHorizontalSliderLook::kStripSize);
        look.disabledBar = QvSliderImage::named(QStringLiteral("grayslider"), QvImageRole::SliderBar, QvHorizontalSliderLook::kBarSize);
        look.knob = QvSliderImage::resource(QStringLiteral("frequency_sliderKnob.png"), QvImageRole::SliderKnob, QvHorizontalSliderLook::kKnobSize);
        look.tick = QvSliderImage::resource(QStringLiteral("tickmark.png"), QvImageRole::TickMark, QvHorizontalSliderLook::kTickSize);
        look.barDrawing = QvHorizontalSliderLook::BarDrawing::StartOnly;
        look.barYShift = -10;
        look.knobYOffset = 19;
        look.knobText = true;
        look.ticksAndLabels = true;
        return look;
    }();
    return kLook;
}
