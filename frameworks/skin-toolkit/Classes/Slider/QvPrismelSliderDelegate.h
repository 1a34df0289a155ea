#pragma once
// The delegate protocol of QvPrismelSlider: sliderMovedWithValue and
// sliderValueChanged, both optional. Not owned by the slider. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvSingleSliderDelegate.h"

class QvPrismelSlider;

class QvPrismelSliderDelegate : public QvSingleSliderDelegate<QvPrismelSlider>
{
public:
    using QvSingleSliderDelegate<QvPrismelSlider>::QvSingleSliderDelegate;
};
