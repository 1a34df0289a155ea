#pragma once
// The press callback of a QvButtonWithEventTracker, optional. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

class QMouseEvent;

class QvButtonWithEventTrackerDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void mouseButtonDownEvent(QMouseEvent *event) { (void)event; }
};
