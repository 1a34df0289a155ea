#pragma once
// A button cell drawn as QvButtonCell (without its disabled look) with a
// white 2-point outline while its control is hovered or lit, and covered by
// a dark panel while disabled.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverButtonCell.h"

class QvButtonCellWithHover : public QvHoverButtonCell
{
public:
    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;

protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};
