#pragma once
// A checkbox whose title is DINPro-Regular at the size of the cell's own font;
// disabled it looks the same.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleButtonCell.h"

class QvCheckboxFlexibleCell : public QvToggleButtonCell
{
public:
    QvCheckboxFlexibleCell()
        : QvToggleButtonCell(ButtonType::Switch)
    {
    }

protected:
    [[nodiscard]] const QvToggleLook &look() const override;
};
