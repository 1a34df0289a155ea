#pragma once
// A radio button whose image and title sit 12 points lower in bounds of its
// own size, shaded while disabled.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleButtonCell.h"

class QvCustomSIzeRadioButtonCell : public QvToggleButtonCell
{
public:
    QvCustomSIzeRadioButtonCell()
        : QvToggleButtonCell(ButtonType::Radio)
    {
    }

protected:
    [[nodiscard]] const QvToggleLook &look() const override;
};
