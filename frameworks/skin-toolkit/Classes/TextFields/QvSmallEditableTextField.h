#pragma once
// The small editable field: white text, 26 high from a nib; it only redraws
// its QvSmallEditableTextFieldCell when it takes the focus.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"

class QvSmallEditableTextField : public QvPlainTextField
{
    Q_OBJECT

public:
    explicit QvSmallEditableTextField(QWidget *parent = nullptr);

    void initWithCoder(const QVariantMap &values) override;
    bool becomeFirstResponder() override;

protected:
    // The frame height a nib gives the field.
    [[nodiscard]] virtual double nibHeight() const { return 26; }
};
