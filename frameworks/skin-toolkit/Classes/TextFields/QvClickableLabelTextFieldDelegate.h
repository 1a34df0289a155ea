#pragma once
// The delegate of QvClickableLabelTextField: the label's mouse-down and
// mouse-up events, both optional. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

class QMouseEvent;

class QvClickableLabelTextFieldDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void mouseDownEvent(QMouseEvent *event) { (void)event; }
    virtual void mouseUpEvent(QMouseEvent *event) { (void)event; }
};
