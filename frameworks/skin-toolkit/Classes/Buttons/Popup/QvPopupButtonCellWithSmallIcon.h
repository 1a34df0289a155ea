#pragma once
// The face of the small-icon pop-up: "popup_longbox" stretched, the selected
// item's title at the top of the face u + 22 points in, the drop-down
// arrows, and the keymap image of the cell's imagePath, read from its file
// at every drawing. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvIconPopUpCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupWithSmallIconMenuItem.h"

class QvPopupButtonCellWithSmallIcon : public QvIconPopUpCell<QvPopupWithSmallIconMenuItem>
{
public:
    QvPopupButtonCellWithSmallIcon();

    [[nodiscard]] const QString &imagePath() const { return _imagePath; }
    void setImagePath(const QString &imagePath) { _imagePath = imagePath; }

    // The title, type and image path.
    void takeItem(const QvPopupWithSmallIconMenuItem &item) override;
    void drawIconInFrame(QPainter &painter, const QRectF &frame) override;

protected:
    [[nodiscard]] const QvIconFaceLook &faceLook() const override;

private:
    QString _imagePath;
};
