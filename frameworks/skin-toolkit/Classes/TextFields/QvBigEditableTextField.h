#pragma once
// The big editable field: a QvEditableTextField 30 high from a nib; it
// expects a QvEditableTextFieldCell like its base. Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextField.h"

class QvBigEditableTextField : public QvEditableTextField
{
    Q_OBJECT

public:
    using QvEditableTextField::QvEditableTextField;

protected:
    [[nodiscard]] double nibHeight() const override { return 30; }
};
