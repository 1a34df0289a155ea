#pragma once
// What the two vertical slider cells share: their knob rectangle (the
// platform's moved 12 left and 50 wide), the knob image's x and the
// uncentred gaps it is placed with, and their initial control size and
// tick position. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvSliderImage.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvTickRecordingSliderCell.h"

class QvVerticalKnobSliderCell : public QvTickRecordingSliderCell
{
public:
    static constexpr qreal kKnobShift = 12.0;
    static constexpr qreal kKnobWidth = 50.0;

    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] QRectF knobRectFlipped(bool flipped) const override;

protected:
    // gx and gy: the rectangle's size less the image's, not halved.
    [[nodiscard]] static qreal knobGapX(const QRectF &knobRect, const QvSliderImage &image);
    [[nodiscard]] static qreal knobGapY(const QRectF &knobRect, const QvSliderImage &image);
    [[nodiscard]] static qreal knobImageX(const QRectF &knobRect, const QvSliderImage &image);
};
