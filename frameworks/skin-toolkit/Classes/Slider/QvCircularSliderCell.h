#pragma once
// The dial's cell: the dial image in the frame from 45 below its top to 5
// above its bottom, and a grey pointer from the rim towards the centre at
// the value's angle (up at the minimum, clockwise as it grows, none while
// disabled). Tracks and reports like the horizontal cells. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvReportingSliderCell.h"

class QvCircularSliderCell : public QvReportingSliderCell
{
public:
    QvCircularSliderCell();

    void initWithCoder(const QVariantMap &values) override;

    // The dial's rectangle in a frame.
    [[nodiscard]] QRectF dialRectForFrame(const QRectF &frame) const;
    // The pointer's outer end and the centre, for the cell's value.
    [[nodiscard]] QLineF pointerLine(const QRectF &dial) const;

    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawInteriorWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    bool startTrackingAt(QPointF point, QWidget *view) override;
};
