#pragma once
// What the five horizontal single-value slider cells share: the skinned
// bar, tick images, number labels, value label and knob (with its value
// while dragged), each placed by the class's QvHorizontalSliderLook. The
// knob rectangle is the platform's moved 12 up and 50 high. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvHorizontalSliderLook.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvReportingSliderCell.h"

class QvHorizontalSliderCell : public QvReportingSliderCell
{
public:
    static constexpr qreal kKnobRise = 12.0;
    static constexpr qreal kKnobHeight = 50.0;

    [[nodiscard]] virtual const QvHorizontalSliderLook &look() const = 0;

    [[nodiscard]] QRectF knobRectFlipped(bool flipped) const override;
    void drawBarInside(QPainter &painter, const QRectF &rect, bool flipped) override;
    void drawKnob(QPainter &painter, const QRectF &knobRect) override;
    using QvReportingSliderCell::drawKnob;

    // Where the knob image lands for a knob rectangle (its lower-left corner).
    [[nodiscard]] QPointF knobImagePoint(const QRectF &knobRect) const;

protected:
    // Whether the knob may show its value while dragged.
    [[nodiscard]] virtual bool showsKnobText() const { return look().knobText; }

private:
    void drawTicks(QPainter &painter);
    void drawNumberLabels(QPainter &painter);
    void drawValueLabel(QPainter &painter);
};
