#pragma once
// A label cell: DINPro-Light at the size of the cell's font, in the cell's own
// text colour; vertical centring can be set.
// Main thread.

#include "frameworks/skin-toolkit/Classes/TextFields/QvPlainTextFieldCell.h"

class QvLabelWithFontTextFieldCell : public QvPlainTextFieldCell
{
public:
    // Sets or clears only the vertical-centring flag; no redraw.
    void setVerticalCentering(bool centered) { setVerticallyCentered(centered); }
    [[nodiscard]] QvTextAttributes textAttributes() const override;
};
