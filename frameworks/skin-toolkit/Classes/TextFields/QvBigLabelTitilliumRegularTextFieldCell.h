#pragma once
// A label cell: white DINPro-Regular 14, the same enabled or not.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvBigLabelTitilliumRegularTextFieldCell : public QvPlainTextFieldCell
{
public:
    [[nodiscard]] QvTextAttributes textAttributes() const override;
};
