#pragma once
// A checkbox with a DINPro-Regular 11 title and the grey title again under a
// shade while disabled.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleButtonCell.h"

class QvBigLabelCheckboxCell : public QvToggleButtonCell
{
public:
    QvBigLabelCheckboxCell()
        : QvToggleButtonCell(ButtonType::Switch)
    {
    }

protected:
    [[nodiscard]] const QvToggleLook &look() const override;
};
