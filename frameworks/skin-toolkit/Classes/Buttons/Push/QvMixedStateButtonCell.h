#pragma once
// A button without a bezel for an on-or-off choice: a thin rounded outline,
// a dark gradient while hovered, a green outline and gradient while on, and
// the image and title over them (the title green while on).
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverButtonCell.h"

class QvMixedStateButtonCell : public QvHoverButtonCell
{
public:
    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;

protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};
