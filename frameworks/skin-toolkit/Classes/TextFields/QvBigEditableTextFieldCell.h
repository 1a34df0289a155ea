#pragma once
// The big editable field cell: a grey box, a drawn white ring while edited
// (no focus image), white 0.8 DINPro-Regular 13 text, green selected text.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvSkinnedTextFieldCell.h"

class QvBigEditableTextFieldCell : public QvSkinnedTextFieldCell
{
public:
    QvBigEditableTextFieldCell();

protected:
    [[nodiscard]] const QvTextFieldLook &look() const override;
};
