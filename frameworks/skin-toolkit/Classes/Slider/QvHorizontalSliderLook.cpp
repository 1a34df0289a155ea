#include "frameworks/skin-toolkit/Classes/Slider/QvHorizontalSliderLook.h"

QvHorizontalSliderLook QvHorizontalSliderLook::make(const Recipe &recipe)
{
    const auto name = [](const char *text) { return QString::fromLatin1(text); };
    QvHorizontalSliderLook look;
    // A colour strip drawn once at its own width spans its bar where it is missing.
    const QSizeF barSize = recipe.barDrawing == BarDrawing::StartOnly ? kStripSize : kBarSize;
    look.bar = QvSliderImage::named(name(recipe.bar), QvImageRole::SliderBar, barSize);
    look.disabledBar = QvSliderImage::named(name(recipe.disabledBar), QvImageRole::SliderBar, kBarSize);
    look.knob = QvSliderImage::resource(name(recipe.knob), QvImageRole::SliderKnob, kKnobSize);
    if (recipe.pressedKnob)
        look.pressedKnob = QvSliderImage::resource(name(recipe.pressedKnob), QvImageRole::PressedSliderKnob, kKnobSize);
    look.tick = QvSliderImage::resource(QStringLiteral("tickmark.png"), QvImageRole::TickMark, kTickSize);
    look.barDrawing = recipe.barDrawing;
    look.barYShift = recipe.barYShift;
    look.knobYOffset = recipe.knobYOffset;
    look.knobText = recipe.knobText;
    look.ticksAndLabels = recipe.ticksAndLabels;
    return look;
}
