#pragma once
// The on-or-off button of QvMixedStateButtonCell with its control's icon
// (the alternate one while on) at 20 by 20 and its control's identifier as
// the label 35 points below the frame's top; disabled, it shows only the
// label of its last enabled draw.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverButtonCell.h"

class QvMixedStateWithImageButtonCell : public QvHoverButtonCell
{
public:
    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawBezelWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view) override;

    static constexpr QPointF kIconOffset {30.0, 10.0};
    static constexpr qreal kIconSide = 20.0;
    static constexpr qreal kLabelDrop = 35.0;

protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};
