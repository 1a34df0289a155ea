#include "frameworks/skin-toolkit/Classes/Slider/QvVerticalKnobSliderCell.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvSliderDrawing.h"

void QvVerticalKnobSliderCell::initWithCoder(const QVariantMap &values)
{
    QvTickRecordingSliderCell::initWithCoder(values);
    setControlSize(0);
    setTickMarkPosition(QvTickMarkPosition::Above);
}

QRectF QvVerticalKnobSliderCell::knobRectFlipped(bool flipped) const
{
    const QRectF knob = QvTickRecordingSliderCell::knobRectFlipped(flipped);
    return QRectF(knob.x() - kKnobShift, knob.y(), kKnobWidth, knob.height());
}

qreal QvVerticalKnobSliderCell::knobGapX(const QRectF &r, const QvSliderImage &image)
{
    return QvSliderDrawing::rnd(r.width() - image.width());
}

qreal QvVerticalKnobSliderCell::knobGapY(const QRectF &r, const QvSliderImage &image)
{
    return QvSliderDrawing::rnd(r.height() - image.height());
}

qreal QvVerticalKnobSliderCell::knobImageX(const QRectF &r, const QvSliderImage &image)
{
    // 15 on the newest systems.
    return r.x() + r.width() - 1.5 * knobGapX(r, image) + 15;
}
