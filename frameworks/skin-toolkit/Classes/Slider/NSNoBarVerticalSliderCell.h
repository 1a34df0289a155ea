#pragma once
// A vertical slider cell that shows only a white arrow for its knob (faint
// while disabled) over the platform's track. Leaves tracking to the
// platform. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvVerticalKnobSliderCell.h"

class NSNoBarVerticalSliderCell : public QvVerticalKnobSliderCell
{
public:
    void drawKnob(QPainter &painter, const QRectF &knobRect) override;
    using QvVerticalKnobSliderCell::drawKnob;
};
