#pragma once
// A horizontal single-value slider cell: one bar image scaled into the bar, a pressed knob while highlighted, no ticks, labels or knob text. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvHorizontalSliderCell.h"

class QvPrismelSliderCell : public QvHorizontalSliderCell
{
public:
    [[nodiscard]] const QvHorizontalSliderLook &look() const override;
};
