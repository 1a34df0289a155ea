#pragma once
// The icon pop-up (or pull-down) button: 42 points tall, a
// QvPopupButtonCellWithIcon face showing the chosen item's icon, and a menu
// of QvPopupWithIconMenuItem rows, each with the icon of its mapping type.
// Its callers are the device plug-ins. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvIconPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupButtonCellWithIcon.h"

class QvPopupButtonWithIcon : public QvIconPopUpButton<QvPopupButtonCellWithIcon, QvPopupWithIconMenuItem>
{
    Q_OBJECT

public:
    explicit QvPopupButtonWithIcon(QWidget *parent = nullptr);
    ~QvPopupButtonWithIcon() override;

protected:
    [[nodiscard]] qreal heightFor(qreal asked) const override;
};
