#pragma once
// A checkbox with "checkedbox.png" / "uncheckedbox.png" and a DINPro-Regular 11
// title that fades to a faint grey while disabled.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleButtonCell.h"

class QvMouseHoverCheckboxCell : public QvToggleButtonCell
{
public:
    QvMouseHoverCheckboxCell()
        : QvToggleButtonCell(ButtonType::Switch)
    {
    }

protected:
    [[nodiscard]] const QvToggleLook &look() const override;
};
