#pragma once
// The face of the icon pop-up: "popup_longbox" stretched, the selected
// item's title in light 11 grey, the drop-down arrows, and the icon of the
// cell's own mapping type (no disabled variants on the face). Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvIconPopUpCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupWithIconMenuItem.h"

class QvPopupButtonCellWithIcon : public QvIconPopUpCell<QvPopupWithIconMenuItem>
{
public:
    QvPopupButtonCellWithIcon();

    void drawIconInFrame(QPainter &painter, const QRectF &frame) override;

protected:
    [[nodiscard]] const QvIconFaceLook &faceLook() const override;
};
