#pragma once
// The reference editable field cell with room at the right (for a button
// over the field): its text rectangle ends 30 short of the frame.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextFieldCell.h"

class QvEditableTextFieldWithRightPaddingCell : public QvEditableTextFieldCell
{
protected:
    [[nodiscard]] const QvTextFieldLook &look() const override;
};
