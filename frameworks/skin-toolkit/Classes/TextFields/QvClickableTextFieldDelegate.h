#pragma once
// The delegate of QvClickableTextField: a completed click (a press on the
// field, then a release), optional. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

class QvClickableTextFieldDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void textFieldClicked() {}
};
