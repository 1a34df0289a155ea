#pragma once
// The platform's level indicator: a control over a QvPlainLevelIndicatorCell
// (value, minimum, maximum, control size) with a frame rotation in degrees.
// A widget cannot turn, so a rotation of 90 or 270 degrees swaps the frame's
// width and height (keeping its top-left corner) and the cell draws along
// the new height, from the bottom up. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvControl.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainLevelIndicatorCell.h"

class QvPlainLevelIndicator : public QvControl
{
    Q_OBJECT

public:
    explicit QvPlainLevelIndicator(QWidget *parent = nullptr);
    ~QvPlainLevelIndicator() override;

    [[nodiscard]] QvPlainLevelIndicatorCell *levelCell() const;
    [[nodiscard]] double doubleValue() const;
    void setDoubleValue(double value);
    [[nodiscard]] double minValue() const;
    void setMinValue(double value);
    [[nodiscard]] double maxValue() const;
    void setMaxValue(double value);
    void setControlSize(QvControlSize size);

    [[nodiscard]] double frameRotation() const { return _frameRotation; }
    void setFrameRotation(double degrees);

    void drawRect(QPainter &painter, const QRectF &dirtyRect) override;

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;

private:
    [[nodiscard]] static bool isQuarterTurn(double degrees);

    double _frameRotation = 0.0;
};
