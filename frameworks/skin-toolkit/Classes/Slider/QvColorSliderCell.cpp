#include "frameworks/skin-toolkit/Classes/Slider/QvColorSliderCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvColorSliderCell)

const QvHorizontalSliderLook &QvColorSliderCell::look() const
{
    static const QvHorizontalSliderLook kLook = QvHorizontalSliderLook::make(
        {"color_slider", "grayslider", "transparency_sliderKnob.png", nullptr, QvHorizontalSliderLook::BarDrawing::StartOnly, -1, 15, true, true});
    return kLook;
}
