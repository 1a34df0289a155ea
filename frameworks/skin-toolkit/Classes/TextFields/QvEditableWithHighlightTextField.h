#pragma once
// The key rebinding field: white text; while it is first responder its
// QvEditableWithHighlightTextFieldCell holds the focus flag, and every time
// it becomes first responder it posts "QV_EDITABLE_TEXTFIELD_BECOME_FOCUSED"
// with itself as object to the default notification centre. It redraws on
// focus, error and key-window changes only. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"

class QvEditableWithHighlightTextField : public QvPlainTextField
{
    Q_OBJECT

public:
    static constexpr char kBecomeFocusedNotification[] = "QV_EDITABLE_TEXTFIELD_BECOME_FOCUSED";

    explicit QvEditableWithHighlightTextField(QWidget *parent = nullptr);

    void setToErrorBackground(bool error);
    void setBackgroundFillColor(const QColor &color);
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
};
