#pragma once
// The tall editable field: white text, 40 high from a nib, over a
// QvEditableCustomTextFieldCell.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"

class QvEditableCustomTextField : public QvPlainTextField
{
    Q_OBJECT

public:
    explicit QvEditableCustomTextField(QWidget *parent = nullptr);

    void initWithCoder(const QVariantMap &values) override;
    // The cell's error image on or off (a cell of another class: nothing).
    void setToErrorBackground(bool error);
    void setBackgroundFillColor(const QColor &color);
    bool becomeFirstResponder() override;

protected:
    // The frame height a nib gives the field.
    [[nodiscard]] virtual double nibHeight() const { return 40; }
};
