#pragma once
// The reference skinned push button: "button" bezel, DINPro-Regular 10 in the
// standard colours, and the full disabled look.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

class QvButtonCell : public QvSkinnedButtonCell
{
protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};
