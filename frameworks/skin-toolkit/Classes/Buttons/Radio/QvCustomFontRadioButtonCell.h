#pragma once
// A radio button as QvHorizontalRadioButtonCell with a DINPro-Regular 12
// title in light grey.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleButtonCell.h"

class QvCustomFontRadioButtonCell : public QvToggleButtonCell
{
public:
    QvCustomFontRadioButtonCell()
        : QvToggleButtonCell(ButtonType::Radio)
    {
    }

protected:
    [[nodiscard]] const QvToggleLook &look() const override;
};
