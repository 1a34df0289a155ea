#pragma once
// A label that hands its mouse-down and mouse-up events to its delegate
// (also while disabled) instead of handling them; a drag over it does
// nothing and never moves the window. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableLabelTextFieldDelegate.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"

class QvClickableLabelTextField : public QvPlainTextField
{
    Q_OBJECT

public:
    using QvPlainTextField::QvPlainTextField;

    // The delegate (not owned).
    [[nodiscard]] QvClickableLabelTextFieldDelegate *clickableLabelTextFieldDelegate() const { return _delegate; }
    void setClickableLabelTextFieldDelegate(QvClickableLabelTextFieldDelegate *delegate) { _delegate = delegate; }

    [[nodiscard]] bool mouseDownCanMoveWindow() const override { return false; }

protected:
    // Mouse presses, releases and drags, enabled or not.
    bool event(QEvent *event) override;

private:
    QvClickableLabelTextFieldDelegate *_delegate = nullptr;
};
