#pragma once
// The toolkit's checkbox: "checkedCheckbox.png" / "uncheckCheckbox.png", the
// title in DINPro-Regular 10 grey, 25 points right of the bounds' left edge.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleButtonCell.h"

class QvCheckboxCell : public QvToggleButtonCell
{
public:
    QvCheckboxCell()
        : QvToggleButtonCell(ButtonType::Switch)
    {
    }

protected:
    [[nodiscard]] const QvToggleLook &look() const override;
};
