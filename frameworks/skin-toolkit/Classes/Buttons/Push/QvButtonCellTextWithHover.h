#pragma once
// A text button without a bezel: its image (the alternate one while
// pressed) over the frame and its control's identifier as the text, green
// while hovered or pressed, white while on, translucent light grey else.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverButtonCell.h"

class QvButtonCellTextWithHover : public QvHoverButtonCell
{
public:
    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view) override;
    [[nodiscard]] QColor interiorColor() const override;

protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};
