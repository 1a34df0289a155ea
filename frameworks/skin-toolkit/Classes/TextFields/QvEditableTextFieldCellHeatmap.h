#pragma once
// The editable field cell of the heat map: the reference look with its text
// at (6, 10); background colour and font stay the platform's.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvSkinnedTextFieldCell.h"

class QvEditableTextFieldCellHeatmap : public QvSkinnedTextFieldCell
{
public:
    QvEditableTextFieldCellHeatmap();

protected:
    [[nodiscard]] const QvTextFieldLook &look() const override;
};
