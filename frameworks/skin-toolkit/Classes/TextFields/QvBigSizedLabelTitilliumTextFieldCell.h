#pragma once
// A label cell: DINPro-Regular 15 in white 0.9, disabled white 0.25 at full alpha
// (the text follows the enabled state). Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvBigSizedLabelTitilliumTextFieldCell : public QvPlainTextFieldCell
{
public:
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    [[nodiscard]] QColor interiorColor() const override;
};
