#pragma once
// The platform's discrete level indicator cell: value, minimum and maximum,
// and its image repeated once per whole step of the value (a dark step with
// a grey outline behind each of the maximum - minimum steps), and the
// control size. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvControlSize.h"

class QvPlainLevelIndicatorCell : public QvCell
{
public:
    QvPlainLevelIndicatorCell();

    [[nodiscard]] double doubleValue() const { return _doubleValue; }
    void setDoubleValue(double value) { _doubleValue = value; }
    [[nodiscard]] double minValue() const { return _minValue; }
    void setMinValue(double value) { _minValue = value; }
    [[nodiscard]] double maxValue() const { return _maxValue; }
    void setMaxValue(double value) { _maxValue = value; }
    [[nodiscard]] QvControlSize controlSize() const { return _controlSize; }
    void setControlSize(QvControlSize size) { _controlSize = size; }

    // The steps shown: max - min whole steps (at least one).
    [[nodiscard]] int numberOfSteps() const;
    [[nodiscard]] int filledSteps() const;
    [[nodiscard]] QRectF rectOfStep(int step, const QRectF &bounds) const;

    void drawInteriorWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;

private:
    double _doubleValue = 0.0;
    double _minValue = 0.0;
    double _maxValue = 10.0;
    QvControlSize _controlSize = QvControlSize::Regular;
};
