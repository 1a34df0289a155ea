#pragma once
// The face of the large pop-up: in the lower part of its frame (the top
// 20 points stay free), "popup_stats" stretched, the title in white, and
// "arrwDwn_Hover_x1.png" for a pull-down or the two mirrored arrows of the
// pop-up for a pop-up. Disabled, the face is covered in opaque black. The
// menu opens 16 points lower than the platform's point. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpMenuItemCustomBig.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvTitledPopUpCell.h"

class QvPopUpButtonCustomBigCell : public QvTitledPopUpCell<QvPopUpMenuItemCustomBig>
{
public:
    QvPopUpButtonCustomBigCell();

    // The face in (x, y + 20, w, h - 20).
    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawArrowInFrame(QPainter &painter, const QRectF &frame) override;

protected:
    [[nodiscard]] const QvTitledFaceLook &faceLook() const override;
};
