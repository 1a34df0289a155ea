#pragma once
// The delegate protocol of QvCircularSlider: sliderMovedWithValue and
// sliderValueChanged, both optional. Not owned by the slider. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvSingleSliderDelegate.h"

class QvCircularSlider;

class QvCircularSliderDelegate : public QvSingleSliderDelegate<QvCircularSlider>
{
public:
    using QvSingleSliderDelegate<QvCircularSlider>::QvSingleSliderDelegate;
};
