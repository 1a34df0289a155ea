#pragma once
// A label cell: DINPro-Light at the size of the cell's font, in the cell's own
// text colour, centred vertically when loaded from a nib.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvLabelWithVCenteredFontTextFieldCell : public QvPlainTextFieldCell
{
public:
    // From a nib, vertical centring is on (not from the constructor).
    void initWithCoder(const QVariantMap &values) override;
    [[nodiscard]] QvTextAttributes textAttributes() const override;
};
