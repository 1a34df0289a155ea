#pragma once
// The "button" bezel with DINPro-Regular at the size of the base font, and the
// plain disabled overlay.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

class QvButtonWithRegularFontCell : public QvSkinnedButtonCell
{
protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};
