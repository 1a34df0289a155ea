#include "frameworks/skin-toolkit/Classes/Slider/QvColorSliderCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvColorSliderCell)

const QvHorizontalSliderLook &QvColorSliderCell::look() const
{
    static const QvHorizontalSliderLook kLook = [] {
        QvHorizontalSliderLook look;
        look.bar = QvSliderImage::named(QStringLiteral("color_slider"), QvImageRole::SliderBar, QvHorizontalSliderLook::kStripSize);
        look.disabledBar = QvSliderImage::named(QStringLiteral("grayslider"), QvImageRole::SliderBar, QvHorizontalSliderLook::kBarSize);
        look.knob = QvSliderImage::resource(QStringLiteral("transparency_sliderKnob.png"), QvImageRole::SliderKnob, QvHorizontalSliderLook::kKnobSize);
        look.tick = QvSliderImage::resource(QStringLiteral("tickmark.png"), QvImageRole::TickMark, QvHorizontalSliderLook::kTickSize);
        look.barDrawing = QvHorizontalSliderLook::BarDrawing::StartOnly;
        look.barYShift = -1;
        look.knobYOffset = 15;
        look.knobText = true;
        look.ticksAndLabels = true;
        return look;
    }();
    return kLook;
}
