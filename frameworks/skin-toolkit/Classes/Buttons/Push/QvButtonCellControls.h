#pragma once
// The bar button of the control strip: "barbutton" bezel, white title 1 point
// higher; disabled, a dark panel with the word "APPLY".
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

class QvButtonCellControls : public QvSkinnedButtonCell
{
protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};
