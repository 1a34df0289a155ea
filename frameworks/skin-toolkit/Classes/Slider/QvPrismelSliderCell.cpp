#include "frameworks/skin-toolkit/Classes/Slider/QvPrismelSliderCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPrismelSliderCell)

const QvHorizontalSliderLook &QvPrismelSliderCell::look() const
{
    static const QvHorizontalSliderLook kLook = [] {
        QvHorizontalSliderLook look;
        look.bar = QvSliderImage::named(QStringLiteral("sliberbar"), QvImageRole::SliderBar, QvHorizontalSliderLook::kBarSize);
        look.disabledBar = QvSliderImage::named(QStringLiteral("sliberbar"), QvImageRole::SliderBar, QvHorizontalSliderLook::kBarSize);
        look.knob = QvSliderImage::resource(QStringLiteral("Slider.png"), QvImageRole::SliderKnob, QvHorizontalSliderLook::kKnobSize);
        look.pressedKnob = QvSliderImage::resource(QStringLiteral("Slider_press.png"), QvImageRole::PressedSliderKnob, QvHorizontalSliderLook::kKnobSize);
        look.tick = QvSliderImage::resource(QStringLiteral("tickmark.png"), QvImageRole::TickMark, QvHorizontalSliderLook::kTickSize);
        look.barDrawing = QvHorizontalSliderLook::BarDrawing::Scaled;
        look.barYShift = 1;
        // The knob sits 3 lower on the newest systems.
    look.knobYOffset = 3;
        look.knobText = false;
        look.ticksAndLabels = false;
        return look;
    }();
    return kLook;
}
