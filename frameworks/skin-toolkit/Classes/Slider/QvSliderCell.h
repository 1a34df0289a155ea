#pragma once
// A horizontal single-value slider cell: the level slider: the green bar stretched, ticks and labels, the knob's value while dragged when display value labels are on. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvHorizontalSliderCell.h"

class QvSliderCell : public QvHorizontalSliderCell
{
public:
    [[nodiscard]] const QvHorizontalSliderLook &look() const override;

    // Lets the knob show its value while it is dragged.
    [[nodiscard]] bool hasDisplayValueLabels() const { return _hasDisplayValueLabels; }
    void setHasDisplayValueLabels(bool has) { _hasDisplayValueLabels = has; }
    void initWithCoder(const QVariantMap &values) override;

protected:
    [[nodiscard]] bool showsKnobText() const override { return _hasDisplayValueLabels; }

private:
    bool _hasDisplayValueLabels = true;
};
