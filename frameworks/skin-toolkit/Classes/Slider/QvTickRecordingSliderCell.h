#pragma once
// A slider cell that answers every tick-mark rectangle with the empty one,
// so that the platform draws no tick of its own, and keeps the true
// rectangle of the tick last asked for, which its own drawing reads right
// after asking. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvPlainSliderCell.h"

class QvTickRecordingSliderCell : public QvPlainSliderCell
{
public:
    QvTickRecordingSliderCell();

    [[nodiscard]] QRectF rectOfTickMarkAtIndex(int index) const override;
    [[nodiscard]] const QRectF &currentTickRect() const { return _currentTickRect; }
    void resetCurrentTickRect() const { _currentTickRect = QRectF(); }

private:
    mutable QRectF _currentTickRect;
};
