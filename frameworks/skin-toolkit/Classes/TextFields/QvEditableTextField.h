#pragma once
// The editable field: white text, 26 high from a nib; marks wrong input with
// the error image of a QvEditableTextFieldCell.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextField.h"

class QvEditableTextField : public QvPlainTextField
{
    Q_OBJECT

public:
    explicit QvEditableTextField(QWidget *parent = nullptr);

    void initWithCoder(const QVariantMap &values) override;
    // The cell's error image on or off (a cell of another class: nothing).
    void setToErrorBackground(bool error);
    void setBackgroundFillColor(const QColor &color);
    bool becomeFirstResponder() override;

protected:
    // The frame height a nib gives the field.
    [[nodiscard]] virtual double nibHeight() const { return 26; }
};
