#pragma once
// A button cell drawn as QvButtonCell with a 1-point outline for the
// selection and the hover (green when selected, light grey when only
// hovered), the connected mark in the far corner while its control is
// connected, and the dark panel while disabled.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvHoverButtonCell.h"

class QvButtonCellWithSelectionHover : public QvHoverButtonCell
{
public:
    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;

    // The connected mark's side, in the frame's far corner.
    static constexpr qreal kConnectedMarkSide = 10.0;

protected:
    [[nodiscard]] const QvPushButtonLook &look() const override;
};
