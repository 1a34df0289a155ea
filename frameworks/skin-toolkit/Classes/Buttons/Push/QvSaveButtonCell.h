#pragma once
// The save button: one "save_button_image" bezel for both states, DINPro-Light
// 12, a disabled overlay of black at alpha 0.8.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

class QvSaveButtonCell : public QvSkinnedButtonCell
{
protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};
