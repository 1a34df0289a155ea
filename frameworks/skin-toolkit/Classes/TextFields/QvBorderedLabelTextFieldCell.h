#pragma once
// The bordered label cell: the background box (the focus ring while edited)
// and grey 150 DINPro-Regular 11 text at (6, 4); the field editor is left alone.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvSkinnedTextFieldCell.h"

class QvBorderedLabelTextFieldCell : public QvSkinnedTextFieldCell
{
public:
    QvBorderedLabelTextFieldCell();

protected:
    [[nodiscard]] const QvTextFieldLook &look() const override;
};
