#pragma once
// The reference editable field cell: the standard box images with "boxring",
// grey 150 DINPro-Regular 11 text at (6, 4).
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvSkinnedTextFieldCell.h"

class QvEditableTextFieldCell : public QvSkinnedTextFieldCell
{
public:
    QvEditableTextFieldCell();

protected:
    [[nodiscard]] const QvTextFieldLook &look() const override;
};
