#pragma once
// The two optional methods through which a single-value slider tells its
// delegate of a drag: every step, and once when it ends. Each slider's
// protocol is this one for its own control class. Not owned by the slider.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

template<class Control>
class QvSingleSliderDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;

    virtual void sliderMovedWithValue(double value, Control *slider) { (void)value, (void)slider; }
    virtual void sliderValueChanged(double value, Control *slider) { (void)value, (void)slider; }
};
