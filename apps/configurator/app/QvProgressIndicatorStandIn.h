#pragma once
// A plain determinate progress bar in the place of the skin toolkit's
// progress indicator until the toolkit has it, with the calls the tile
// strip makes of it (QvShellStandIns::makeProgressIndicator). Main thread.

#include <QRectF>
#include <QWidget>

class QvProgressIndicatorStandIn : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kHeight = 14.0;

    explicit QvProgressIndicatorStandIn(QWidget *parent = nullptr);

    // The frame with the bar's own height; origin and width kept.
    void initWithFrame(const QRectF &frame);
    void setIndeterminate(bool indeterminate) { _indeterminate = indeterminate; }
    [[nodiscard]] bool isIndeterminate() const { return _indeterminate; }
    void setDoubleValue(double value);
    void setMinValue(double value);
    void setMaxValue(double value);
    [[nodiscard]] double doubleValue() const { return _value; }
    [[nodiscard]] double minValue() const { return _min; }
    [[nodiscard]] double maxValue() const { return _max; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _indeterminate = true;
    double _value = 0;
    double _min = 0;
    double _max = 100;
};
