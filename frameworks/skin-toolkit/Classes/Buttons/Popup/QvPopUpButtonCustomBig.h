#pragma once
// The large pop-up (or pull-down) button: 25 points taller than asked, with
// a QvPopUpButtonCustomBigCell face in its lower part and a menu of
// QvPopUpMenuItemCustomBig rows, placed by the platform. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonCustomBigCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvTitledPopUpButton.h"

class QvPopUpButtonCustomBig : public QvTitledPopUpButton<QvPopUpButtonCustomBigCell, QvPopUpMenuItemCustomBig>
{
    Q_OBJECT

public:
    explicit QvPopUpButtonCustomBig(QWidget *parent = nullptr);
    ~QvPopUpButtonCustomBig() override;

protected:
    [[nodiscard]] qreal heightFor(qreal asked) const override;
};
