#pragma once
// A label cell: DINPro-Regular 12 in white 0.85, disabled white 0.25 at alpha 0.25
// (the text follows the enabled state). Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvBigLabelTitilliumTextFieldCell : public QvPlainTextFieldCell
{
public:
    [[nodiscard]] QvTextAttributes textAttributes() const override;
    [[nodiscard]] QColor interiorColor() const override;
};
