#include "frameworks/skin-toolkit/Classes/Slider/QvPrismelSliderCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPrismelSliderCell)

const QvHorizontalSliderLook &QvPrismelSliderCell::look() const
{
    // The knob sits 3 lower on the newest systems.
    static const QvHorizontalSliderLook kLook = QvHorizontalSliderLook::make(
        {"sliberbar", "sliberbar", "Slider.png", "Slider_press.png", QvHorizontalSliderLook::BarDrawing::Scaled, 1, 3, false, false});
    return kLook;
}
