#pragma once
// A radio button whose title is DINPro-Regular at the size of the cell's own
// font, without a focus ring or built-in highlight.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleButtonCell.h"

class QvRadioButtonCellWithRegularFont : public QvToggleButtonCell
{
public:
    QvRadioButtonCellWithRegularFont();

protected:
    [[nodiscard]] const QvToggleLook &look() const override;
};
