#pragma once
// The settings-conflict notice's big button cell: a DINPro-Regular 12 heading,
// a DINPro-Regular 10 line and an Arial note 85 points right of the frame's
// left edge, over the "button" bezel.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvThreeLabelButtonCell.h"

class QvBigButtonCell : public QvThreeLabelButtonCell
{
protected:
    [[nodiscard]] const QvThreeLabelLook &threeLabelLook() const override;
};
