#pragma once
// The delegate protocol of QvNewMultipleHandleSlider: the stage sliders' methods, all
// optional. Not owned by the slider. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvStageSliderDelegate.h"

class QvNewMultipleHandleSliderDelegate : public QvStageSliderDelegate
{
public:
    using QvStageSliderDelegate::QvStageSliderDelegate;
};
