#pragma once
// A label cell: grey 150 DINPro-Regular 10, the same enabled or not.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvLabelTextFieldCell : public QvPlainTextFieldCell
{
public:
    [[nodiscard]] QvTextAttributes textAttributes() const override;
};
