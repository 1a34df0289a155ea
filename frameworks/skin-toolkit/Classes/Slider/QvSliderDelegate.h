#pragma once
// The delegate protocol of QvSlider: sliderMovedWithValue and
// sliderValueChanged, both optional. Not owned by the slider. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvSingleSliderDelegate.h"

class QvSlider;

class QvSliderDelegate : public QvSingleSliderDelegate<QvSlider>
{
public:
    using QvSingleSliderDelegate<QvSlider>::QvSingleSliderDelegate;
};
