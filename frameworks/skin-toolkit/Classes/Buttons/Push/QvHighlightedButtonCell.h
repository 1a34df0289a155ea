#pragma once
// A title-only button: no bezel, green DINPro-Regular 10 title, light grey
// while pressed.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

class QvHighlightedButtonCell : public QvSkinnedButtonCell
{
protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};
