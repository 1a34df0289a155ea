#pragma once
// The delegate protocol of QvMultipleHandleSlider: the stage sliders' methods, all
// optional. Not owned by the slider. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvStageSliderDelegate.h"

class QvMultipleHandleSliderDelegate : public QvStageSliderDelegate
{
public:
    using QvStageSliderDelegate::QvStageSliderDelegate;
};
