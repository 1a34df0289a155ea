#pragma once
// A checkbox with a small DINPro-Light 9 title; disabled it looks the same.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleButtonCell.h"

class QvSmallLabelCheckboxCell : public QvToggleButtonCell
{
public:
    QvSmallLabelCheckboxCell()
        : QvToggleButtonCell(ButtonType::Switch)
    {
    }

protected:
    [[nodiscard]] const QvToggleLook &look() const override;
};
