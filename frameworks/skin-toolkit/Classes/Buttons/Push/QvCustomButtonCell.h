#pragma once
// A three-label button cell in Titillium-Regular 15, white, 11 points right
// of the frame's left edge, over the "button" bezel.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvThreeLabelButtonCell.h"

class QvCustomButtonCell : public QvThreeLabelButtonCell
{
protected:
    [[nodiscard]] const QvThreeLabelLook &threeLabelLook() const override;
};
