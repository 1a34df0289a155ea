#pragma once
// The statistics pop-up (or pull-down) button: 2 points lower than asked,
// with a QvStatsPopUpButtonCell face and a menu of QvStatsPopupMenuItem
// rows, placed by the platform. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvStatsPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvTitledPopUpButton.h"

class QvStatsPopUpButton : public QvTitledPopUpButton<QvStatsPopUpButtonCell, QvStatsPopupMenuItem>
{
    Q_OBJECT

public:
    explicit QvStatsPopUpButton(QWidget *parent = nullptr);
    ~QvStatsPopUpButton() override;

protected:
    [[nodiscard]] qreal heightFor(qreal asked) const override;
};
