#pragma once
// What the single-value slider controls with a delegate share: the weak
// sliderDelegate, the two reports forwarded to it when it answers them,
// redrawing the whole bounds whatever rectangle is asked, the label options
// set on the cell, and the growth of a nib-made frame. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvPlainSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvReportingSliderCell.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvSliderReporting.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"

template<class Self, class Protocol>
class QvReportingSlider : public QvPlainSlider, public QvSliderReporting
{
public:
    using QvPlainSlider::QvPlainSlider;

    [[nodiscard]] Protocol *sliderDelegate() const { return _sliderDelegate.get(); }
    void setSliderDelegate(Protocol *delegate) { _sliderDelegate = delegate; }

    void _sliderMovedWithValue(double value) override
    {
        if (Protocol *d = _sliderDelegate.implementing(QStringLiteral("sliderMovedWithValue")))
            d->sliderMovedWithValue(value, static_cast<Self *>(this));
    }
    void _sliderValueChanged(double value) override
    {
        if (Protocol *d = _sliderDelegate.implementing(QStringLiteral("sliderValueChanged")))
            d->sliderValueChanged(value, static_cast<Self *>(this));
    }

    void setNeedsDisplayInRect(const QRectF &) override { update(); }

    // Set on a cell that has them; the slider redraws either way.
    void setShowNumberLabels(bool show)
    {
        if (auto *c = dynamic_cast<QvReportingSliderCell *>(cell()))
            c->setHasNumberLabels(show);
        setNeedsDisplay();
    }
    void setDisplayValueLocation(qint64 location)
    {
        if (auto *c = dynamic_cast<QvReportingSliderCell *>(cell()))
            c->setDisplayValueLocation(location);
        setNeedsDisplay();
    }

protected:
    // A nib-made slider grows by this much for its labels and tall knob.
    void growFrame(qreal width, qreal height)
    {
        const QRect frame = geometry();
        setGeometry(frame.x(), frame.y(), frame.width() + int(width), frame.height() + int(height));
    }

private:
    QvDelegatePointer<Protocol> _sliderDelegate;
};
