#include "frameworks/skin-toolkit/Classes/Slider/QvSliderCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSliderCell)

const QvHorizontalSliderLook &QvSliderCell::look() const
{
    // The knob sits 3 lower on the newest systems.
    static const QvHorizontalSliderLook kLook = QvHorizontalSliderLook::make(
        {"greenslider", "grayslider", "sliderKnob.png", nullptr, QvHorizontalSliderLook::BarDrawing::Stretched, 0, 3, true, true});
    return kLook;
}

void QvSliderCell::initWithCoder(const QVariantMap &values)
{
    QvHorizontalSliderCell::initWithCoder(values);
    _hasDisplayValueLabels = true;
}
