#pragma once
// The face of the share pop-up: only the arrows of "arrow_normal_x2.png"
// (it lies over a picture of its own); the title follows the selected item
// but is not drawn. drawIconInFrame draws the share target's icon for
// callers that want it. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvIconPopUpCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupShareWithIconMenuItem.h"

class QvPopupShareButtonCellWithIcon : public QvIconPopUpCell<QvPopupShareWithIconMenuItem>
{
public:
    QvPopupShareButtonCellWithIcon();

    void drawBorderAndBackgroundWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    QRectF drawTitle(QPainter &painter, const QString &title, const QRectF &frame, QWidget *view) override;
    void drawArrowInFrame(QPainter &painter, const QRectF &frame) override;
    void drawIconInFrame(QPainter &painter, const QRectF &frame) override;

protected:
    [[nodiscard]] const QvIconFaceLook &faceLook() const override;
};
