#pragma once
// The hover callbacks of a QvButton, both optional. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

class QvButton;

class QvButtonDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void mouseEnteredWithSender(QvButton *sender) { (void)sender; }
    virtual void mouseExitedWithSender(QvButton *sender) { (void)sender; }
};
