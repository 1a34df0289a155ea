#pragma once
// The cell of QvNewSensitivityStagesSlider: the stage slider cell with its member's hit
// margin, label mode, live calls, fonts and label offsets. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvStageSliderCell.h"

class QvNewSensitivityStagesSliderCell : public QvStageSliderCell
{
public:
    QvNewSensitivityStagesSliderCell();
    ~QvNewSensitivityStagesSliderCell() override;

protected:
    [[nodiscard]] QvStageSlider *pairControl() const override;
    void reportLiveValue(QvStageSlider &control, bool xKnob, double value) const override;
};
