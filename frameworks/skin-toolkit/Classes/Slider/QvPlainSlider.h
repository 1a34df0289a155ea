#pragma once
// The platform's slider control: a control owning a slider cell, which it
// asks to track the mouse (press, drag, release) and whose value it moves
// with the arrow keys, Home and End. action() goes out on every change of
// value while the cell is continuous, else once at the release. The
// skinned sliders derive from it. Main thread.

#include "frameworks/skin-toolkit/Classes/Slider/QvPlainSliderCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvControl.h"

class QvPlainSlider : public QvControl
{
    Q_OBJECT

public:
    explicit QvPlainSlider(QWidget *parent = nullptr);
    ~QvPlainSlider() override;

    // The cell class a slider of this class starts with.
    [[nodiscard]] static QString cellClass() { return QStringLiteral("QvPlainSliderCell"); }

    [[nodiscard]] QvPlainSliderCell *sliderCell() const;

    [[nodiscard]] double doubleValue() const;
    void setDoubleValue(double value);
    [[nodiscard]] double minValue() const;
    void setMinValue(double value);
    [[nodiscard]] double maxValue() const;
    void setMaxValue(double value);
    [[nodiscard]] int numberOfTickMarks() const;
    void setNumberOfTickMarks(int count);
    [[nodiscard]] bool isVertical() const;

    // Redraws the cell.
    void updateCell(QvCell *cell);
    // The skinned sliders redraw their whole bounds, whatever the rectangle.
    virtual void setNeedsDisplayInRect(const QRectF &rect);
    virtual void sizeToFit();

protected:
    [[nodiscard]] std::unique_ptr<QvCell> makeDefaultCell() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void sendActionIfChanged(double before);

    bool _tracking = false;
    QPointF _lastPoint;
};
