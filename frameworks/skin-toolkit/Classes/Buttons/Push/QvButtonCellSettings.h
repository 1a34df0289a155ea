#pragma once
// The settings bar button: "barbutton" bezel, "barbutton_selected" while
// pressed, a light grey title that is underlined for the identifier "HAND";
// disabled, the title is drawn again moved right and down. setTextColor()
// changes the enabled title colour of every cell of this class.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

class QvButtonCellSettings : public QvSkinnedButtonCell
{
public:
    // From the next redraw on, of every cell of this class.
    void setTextColor(const QColor &color);

    [[nodiscard]] QvTextAttributes textAttributes() const override;

protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};
