#pragma once
// The reports of a QvCalibrationControl, both optional: a click set a
// channel's angle (radians), or a region was clicked while no channel is
// being calibrated. Not owned by the control. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

class QvCalibrationControl;

class QvCalibrationControlDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void applyNewRadianAngle(double angle, int channel) { (void)angle, (void)channel; }
    virtual void mouseLeftClickWithSender(QvCalibrationControl *sender, const QString &colorHex)
    {
        (void)sender, (void)colorHex;
    }
};
