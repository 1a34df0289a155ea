#pragma once
// A horizontal single-value slider cell: the frequency strip drawn once at its own width, ticks and labels, the knob's value while dragged. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvHorizontalSliderCell.h"

class QvFrequencySliderCell : public QvHorizontalSliderCell
{
public:
    [[nodiscard]] const QvHorizontalSliderLook &look() const override;
};
