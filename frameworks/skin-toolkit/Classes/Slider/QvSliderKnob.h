#pragma once
// One knob of a sensitivity-stage slider: its value in DPI and whether the
// user is dragging it. Owned by its cell. Main thread.

class QvSliderKnob
{
public:
    [[nodiscard]] double knobValue() const { return _knobValue; }
    void setKnobValue(double value) { _knobValue = value; }
    [[nodiscard]] bool isTracked() const { return _isTracked; }
    void setIsTracked(bool tracked) { _isTracked = tracked; }

private:
    double _knobValue = 0.0;
    bool _isTracked = false;
};
