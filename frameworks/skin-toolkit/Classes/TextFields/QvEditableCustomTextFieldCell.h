#pragma once
// The tall editable field cell: the reference images, Titillium-Thin 15 text
// at (6, 12); background colour and font stay the platform's.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvSkinnedTextFieldCell.h"

class QvEditableCustomTextFieldCell : public QvSkinnedTextFieldCell
{
public:
    QvEditableCustomTextFieldCell();

protected:
    [[nodiscard]] const QvTextFieldLook &look() const override;
};
