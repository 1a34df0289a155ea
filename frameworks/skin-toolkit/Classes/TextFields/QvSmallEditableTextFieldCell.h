#pragma once
// The small editable field cell: "small_boxring" while edited, grey 200
// DINPro-Regular 10 text at (4, 4); its font stays the platform's.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvSkinnedTextFieldCell.h"

class QvSmallEditableTextFieldCell : public QvSkinnedTextFieldCell
{
public:
    QvSmallEditableTextFieldCell();

protected:
    [[nodiscard]] const QvTextFieldLook &look() const override;
};
