#pragma once
// The vertical slider's cell: the green vertical bar, tick images to the
// right of it and a number beside each tick (the value's in green), and
// its knob. Leaves tracking to the platform. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvVerticalKnobSliderCell.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvTextAttributes.h"

class QvVerticalSliderCell : public QvVerticalKnobSliderCell
{
public:
    [[nodiscard]] bool hasNumberLabels() const { return _hasNumberLabels; }
    void setHasNumberLabels(bool has) { _hasNumberLabels = has; }
    [[nodiscard]] bool displayTickMarks() const { return _displayTickMarks; }
    void setDisplayTickMarks(bool display) { _displayTickMarks = display; }

    void initWithCoder(const QVariantMap &values) override;
    void drawBarInside(QPainter &painter, const QRectF &rect, bool flipped) override;
    void drawKnob(QPainter &painter, const QRectF &knobRect) override;
    using QvVerticalKnobSliderCell::drawKnob;

    // The number attributes (regular 9, grey 150) and the value's (green).
    [[nodiscard]] static const QvTextAttributes &numberAttributes();
    [[nodiscard]] static const QvTextAttributes &highlightedAttributes();

private:
    bool _hasNumberLabels = true;
    bool _displayTickMarks = false;
};
