#pragma once
// The cell of QvMultipleHandleSlider: the stage slider cell with its member's hit
// margin, label mode, live calls, fonts and label offsets. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvStageSliderCell.h"

class QvMultipleHandleSliderCell : public QvStageSliderCell
{
public:
    QvMultipleHandleSliderCell();
    ~QvMultipleHandleSliderCell() override;

protected:
    [[nodiscard]] QvStageSlider *pairControl() const override;
};
