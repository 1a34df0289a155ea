#pragma once
// A label cell: white Titillium-Thin 19, the same enabled or not.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvBigCustomSizedLabelTitilliumTextFieldCell : public QvPlainTextFieldCell
{
public:
    [[nodiscard]] QvTextAttributes textAttributes() const override;
};
