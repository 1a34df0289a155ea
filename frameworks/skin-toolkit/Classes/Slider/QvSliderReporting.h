#pragma once
// What a single-value slider control answers to its cell while the user
// drags: the value on every step and once at the end. A cell placed in a
// control that does not answer this sends nothing. Main thread.

class QvSliderReporting
{
public:
    virtual ~QvSliderReporting() = default;
    virtual void _sliderMovedWithValue(double value) = 0;
    virtual void _sliderValueChanged(double value) = 0;
};
