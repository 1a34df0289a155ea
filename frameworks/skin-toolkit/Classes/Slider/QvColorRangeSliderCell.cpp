#include "frameworks/skin-toolkit/Classes/Slider/QvColorRangeSliderCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvColorRangeSliderCell)

const QvHorizontalSliderLook &QvColorRangeSliderCell::look() const
{
    static const QvHorizontalSliderLook kLook = QvHorizontalSliderLook::make(
        {"color_segmented", "grayslider", "frequency_sliderKnob.png", nullptr, QvHorizontalSliderLook::BarDrawing::StartOnly, -10, 18, true, true});
    return kLook;
}
