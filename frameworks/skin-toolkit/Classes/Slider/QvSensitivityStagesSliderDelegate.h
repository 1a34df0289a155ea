#pragma once
// The delegate protocol of QvSensitivityStagesSlider: the stage sliders' methods, all
// optional. Not owned by the slider. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvStageSliderDelegate.h"

class QvSensitivityStagesSliderDelegate : public QvStageSliderDelegate
{
public:
    using QvStageSliderDelegate::QvStageSliderDelegate;
};
