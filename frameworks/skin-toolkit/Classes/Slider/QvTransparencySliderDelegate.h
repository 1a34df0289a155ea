#pragma once
// The delegate protocol of QvTransparencySlider: sliderMovedWithValue and
// sliderValueChanged, both optional. Not owned by the slider. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvSingleSliderDelegate.h"

class QvTransparencySlider;

class QvTransparencySliderDelegate : public QvSingleSliderDelegate<QvTransparencySlider>
{
public:
    using QvSingleSliderDelegate<QvTransparencySlider>::QvSingleSliderDelegate;
};
