#pragma once
// A "button" bezel cell for buttons with images: white title at the base
// font's size, 3 points higher; no disabled look of its own.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

class QvButtonCellWithImage : public QvSkinnedButtonCell
{
protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};
