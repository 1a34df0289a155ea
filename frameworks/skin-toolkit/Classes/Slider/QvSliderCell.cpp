#include "frameworks/skin-toolkit/Classes/Slider/QvSliderCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSliderCell)

const QvHorizontalSliderLook &QvSliderCell::look() const
{
    static const QvHorizontalSliderLook kLook = [] {
        QvHorizontalSliderLook look;
        look.bar = QvSliderImage::named(QStringLiteral("greenslider"), QvImageRole::SliderBar, QvHorizontalSliderLook::kBarSize);
        look.disabledBar = QvSliderImage::named(QStringLiteral("grayslider"), QvImageRole::SliderBar, QvHorizontalSliderLook::kBarSize);
        look.knob = QvSliderImage::resource(QStringLiteral("sliderKnob.png"), QvImageRole::SliderKnob, QvHorizontalSliderLook::kKnobSize);
        look.tick = QvSliderImage::resource(QStringLiteral("tickmark.png"), QvImageRole::TickMark, QvHorizontalSliderLook::kTickSize);
        look.barDrawing = QvHorizontalSliderLook::BarDrawing::Stretched;
        look.barYShift = 0;
        // The knob sits 3 lower on the newest systems.
    look.knobYOffset = 3;
        look.knobText = true;
        look.ticksAndLabels = true;
        return look;
    }();
    return kLook;
}

void QvSliderCell::initWithCoder(const QVariantMap &values)
{
    QvHorizontalSliderCell::initWithCoder(values);
    _hasDisplayValueLabels = true;
}
