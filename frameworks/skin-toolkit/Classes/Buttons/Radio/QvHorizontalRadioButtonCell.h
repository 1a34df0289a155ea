#pragma once
// A radio button of a horizontal row: the 20 by 20 images stretched, drawn
// 2 points higher, and a DINPro-Regular 11 title in mid grey.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleButtonCell.h"

class QvHorizontalRadioButtonCell : public QvToggleButtonCell
{
public:
    QvHorizontalRadioButtonCell()
        : QvToggleButtonCell(ButtonType::Radio)
    {
    }

protected:
    [[nodiscard]] const QvToggleLook &look() const override;
};
