#pragma once
// The "button" bezel that keeps the font a nib chose; only the colour follows
// the state.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

class QvWithSystemFontButtonCell : public QvSkinnedButtonCell
{
protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};
