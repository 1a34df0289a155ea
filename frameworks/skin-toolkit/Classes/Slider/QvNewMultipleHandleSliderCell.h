#pragma once
// The cell of QvNewMultipleHandleSlider: the stage slider cell with its member's hit
// margin, label mode, live calls, fonts and label offsets. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvStageSliderCell.h"

class QvNewMultipleHandleSliderCell : public QvStageSliderCell
{
public:
    QvNewMultipleHandleSliderCell();
    ~QvNewMultipleHandleSliderCell() override;

protected:
    [[nodiscard]] QvStageSlider *pairControl() const override;
    void reportLiveValue(QvStageSlider &control, bool xKnob, double value) const override;
};
