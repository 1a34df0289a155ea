#pragma once
// The share pop-up (or pull-down) button: 15 points tall, a face of arrows
// only (QvPopupShareButtonCellWithIcon) and a menu of share targets
// (QvPopupShareWithIconMenuItem rows). Its callers are the device plug-ins.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvIconPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupShareButtonCellWithIcon.h"

class QvPopupShareButtonWithIcon : public QvIconPopUpButton<QvPopupShareButtonCellWithIcon, QvPopupShareWithIconMenuItem>
{
    Q_OBJECT

public:
    explicit QvPopupShareButtonWithIcon(QWidget *parent = nullptr);
    ~QvPopupShareButtonWithIcon() override;

protected:
    [[nodiscard]] qreal heightFor(qreal asked) const override;
};
