#pragma once
// The editable field cell of the sensitivity values: the reference look with
// its text at (6, 0).
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvSkinnedTextFieldCell.h"

class QvEditableDPITextFieldCell : public QvSkinnedTextFieldCell
{
public:
    QvEditableDPITextFieldCell();

protected:
    [[nodiscard]] const QvTextFieldLook &look() const override;
};
