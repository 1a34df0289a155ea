#pragma once
// A checkbox whose title is DINPro-Medium at the size of the cell's own font;
// disabled it looks the same.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleButtonCell.h"

class QvCheckboxFlexibleWithMediumFontCell : public QvToggleButtonCell
{
public:
    QvCheckboxFlexibleWithMediumFontCell()
        : QvToggleButtonCell(ButtonType::Switch)
    {
    }

protected:
    [[nodiscard]] const QvToggleLook &look() const override;
};
