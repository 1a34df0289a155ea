#pragma once
// The face of the statistics pop-up: "popup_stats" stretched, the title in
// light grey moved 8 points left, "arrwDwn_Hover_x1.png" once for a
// pull-down and twice, the lower one mirrored, for a pop-up. No disabled
// shade. The menu opens 5 points lower than the platform's point. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvStatsPopupMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvTitledPopUpCell.h"

class QvStatsPopUpButtonCell : public QvTitledPopUpCell<QvStatsPopupMenuItem>
{
public:
    QvStatsPopUpButtonCell();

    void drawArrowInFrame(QPainter &painter, const QRectF &frame) override;

protected:
    [[nodiscard]] const QvTitledFaceLook &faceLook() const override;
};
