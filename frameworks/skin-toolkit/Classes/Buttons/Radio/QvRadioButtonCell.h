#pragma once
// The toolkit's radio button: "radioOn.png" / "radioOff.png" at their own size
// (their "Disabled" forms while disabled) and a DINPro-Regular 10 title.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleButtonCell.h"

class QvRadioButtonCell : public QvToggleButtonCell
{
public:
    QvRadioButtonCell()
        : QvToggleButtonCell(ButtonType::Radio)
    {
    }

protected:
    [[nodiscard]] const QvToggleLook &look() const override;
};
