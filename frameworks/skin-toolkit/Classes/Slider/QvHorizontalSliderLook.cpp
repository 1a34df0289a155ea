#include "frameworks/skin-toolkit/Classes/Slider/QvHorizontalSliderLook.h"

QvHorizontalSliderLook QvHorizontalSliderLook::make(const Spec &spec)
{
    const auto name = [](const char *text) { return QString::fromLatin1(text); };
    QvHorizontalSliderLook look;
    // A colour strip drawn once at its own width spans its bar where it is missing.
    const QSizeF barSize = spec.barDrawing == BarDrawing::StartOnly ? kStripSize : kBarSize;
    look.bar = QvSliderImage::named(name(spec.bar), QvImageRole::SliderBar, barSize);
    look.disabledBar = QvSliderImage::named(name(spec.disabledBar), QvImageRole::SliderBar, kBarSize);
    look.knob = QvSliderImage::resource(name(spec.knob), QvImageRole::SliderKnob, kKnobSize);
    if (spec.pressedKnob)
        look.pressedKnob = QvSliderImage::resource(name(spec.pressedKnob), QvImageRole::PressedSliderKnob, kKnobSize);
    look.tick = QvSliderImage::resource(QStringLiteral("tickmark.png"), QvImageRole::TickMark, kTickSize);
    look.barDrawing = spec.barDrawing;
    look.barYShift = spec.barYShift;
    look.knobYOffset = spec.knobYOffset;
    look.knobText = spec.knobText;
    look.ticksAndLabels = spec.ticksAndLabels;
    return look;
}
