#include "frameworks/skin-toolkit/Classes/Slider/QvFrequencySliderCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvFrequencySliderCell)

const QvHorizontalSliderLook &QvFrequencySliderCell::look() const
{
    static const QvHorizontalSliderLook kLook = QvHorizontalSliderLook::make(
        {"frequency_slider", "grayslider", "frequency_sliderKnob.png", nullptr, QvHorizontalSliderLook::BarDrawing::StartOnly, -10, 19, true, true});
    return kLook;
}
