#pragma once
// A label cell: grey 200 DINPro-Medium 11, the same enabled or not.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvBigLabelTextFieldCell : public QvPlainTextFieldCell
{
public:
    [[nodiscard]] QvTextAttributes textAttributes() const override;
};
