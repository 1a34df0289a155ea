#pragma once
// The platform's slider cell: a double value between a minimum and a
// maximum, tick marks (and snapping to them), continuity, linear or
// circular type, horizontal or vertical (from the control's frame), and the
// geometry, drawing and tracking hooks that the skinned slider cells
// override. The platform draws a slider through the cell's bar and knob
// methods only (it always uses a custom track). Rectangles are in the
// control's y-down coordinates. Main thread.
//
// Geometry: a knob of fixed size whose centre moves linearly from the
// track's start at the minimum to its end at the maximum; the track is the
// bar rectangle inset by half a knob at each end. A vertical slider has its
// minimum at the bottom. Tick mark i lies at the knob centre for
// min + i * (max - min) / (n - 1).

#include "frameworks/skin-toolkit/Classes/View/QvCell.h"

#include <QPointF>
#include <QSizeF>

#include <algorithm>

class QvPlainSlider;

enum class QvSliderType { Linear = 0, Circular = 1 };
enum class QvTickMarkPosition { Below = 0, Above = 1 };

class QvPlainSliderCell : public QvCell
{
public:
    // The platform's metrics of its knob, ticks and natural thickness.
    static constexpr QSizeF kKnobSize {20.0, 20.0};
    static constexpr qreal kTickLength = 8.0;
    static constexpr qreal kTickThickness = 2.0;

    QvPlainSliderCell();
    ~QvPlainSliderCell() override;

    // "doubleValue", "minValue", "maxValue", "numberOfTickMarks",
    // "tickMarkPosition", "allowsTickMarkValuesOnly", "continuous", "sliderType".
    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] double doubleValue() const { return _value; }
    // Clamped between minimum and maximum.
    void setDoubleValue(double value);
    [[nodiscard]] double minValue() const { return _minValue; }
    void setMinValue(double value);
    [[nodiscard]] double maxValue() const { return _maxValue; }
    void setMaxValue(double value);
    [[nodiscard]] int numberOfTickMarks() const { return _numberOfTickMarks; }
    void setNumberOfTickMarks(int count) { _numberOfTickMarks = std::max(count, 0); }
    [[nodiscard]] QvTickMarkPosition tickMarkPosition() const { return _tickMarkPosition; }
    void setTickMarkPosition(QvTickMarkPosition position) { _tickMarkPosition = position; }
    [[nodiscard]] bool allowsTickMarkValuesOnly() const { return _allowsTickMarkValuesOnly; }
    void setAllowsTickMarkValuesOnly(bool only) { _allowsTickMarkValuesOnly = only; }
    [[nodiscard]] bool isContinuous() const { return _continuous; }
    void setContinuous(bool continuous) { _continuous = continuous; }
    [[nodiscard]] QvSliderType sliderType() const { return _sliderType; }
    void setSliderType(QvSliderType type) { _sliderType = type; }
    [[nodiscard]] int controlSize() const { return _controlSize; }
    void setControlSize(int size) { _controlSize = size; }

    // Vertical when the control (or the last frame) is taller than wide.
    [[nodiscard]] bool isVertical() const;
    // The frame the cell lays itself out in: the control's bounds, else the
    // last frame drawn or set.
    [[nodiscard]] QRectF cellFrame() const;
    void setCellFrame(const QRectF &frame) { _frame = frame; }
    // Whether the control view draws flipped (the toolkit's views do).
    [[nodiscard]] bool controlViewIsFlipped() const { return true; }

    // Geometry.
    [[nodiscard]] virtual QRectF barRectFlipped(bool flipped) const;
    [[nodiscard]] virtual QRectF knobRectFlipped(bool flipped) const;
    [[nodiscard]] virtual QRectF rectOfTickMarkAtIndex(int index) const;
    [[nodiscard]] virtual QSizeF cellSizeForBounds(const QRectF &bounds) const;
    [[nodiscard]] double tickMarkValueAtIndex(int index) const;
    [[nodiscard]] double closestTickMarkValueToValue(double value) const;
    // The platform's knob rectangle for a value (the cell's value stays).
    [[nodiscard]] QRectF platformKnobRectForValue(double value) const;
    // The value whose knob centre lies at the point (along the track, or
    // around the dial), clamped and snapped as the cell says.
    [[nodiscard]] double valueForPoint(QPointF point) const;
    // The rectangle a circular slider turns in (stored by its drawing).
    [[nodiscard]] QRectF trackRect() const { return _trackRect; }
    void setTrackRect(const QRectF &rect) { _trackRect = rect; }

    // Drawing: the bar, the ticks the cell answers with a rectangle, then the
    // knob pass.
    void drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    void drawInteriorWithFrame(QPainter &painter, const QRectF &frame, QWidget *view) override;
    virtual void drawBarInside(QPainter &painter, const QRectF &rect, bool flipped);
    // The knob pass: one knob at the cell's value.
    virtual void drawKnob(QPainter &painter);
    // One knob in the rectangle.
    virtual void drawKnob(QPainter &painter, const QRectF &knobRect);
    // The platform's private question; every slider of the toolkit answers yes.
    [[nodiscard]] virtual bool _usesCustomTrackImage() const { return true; }

    // Tracking; answer whether tracking goes on. The platform moves the value
    // with the pointer: a press on the knob keeps the grip, a press beside it
    // moves the knob to the pointer.
    virtual bool startTrackingAt(QPointF point, QWidget *view);
    virtual bool continueTracking(QPointF last, QPointF current, QWidget *view);
    virtual void stopTracking(QPointF last, QPointF current, QWidget *view, bool mouseIsUp);

    // The control view as a slider (null for another view).
    [[nodiscard]] QvPlainSlider *sliderView() const;

private:
    [[nodiscard]] QRectF trackFrame() const;
    [[nodiscard]] double snapped(double value) const;

    double _value = 0.0;
    double _minValue = 0.0;
    double _maxValue = 1.0;
    int _numberOfTickMarks = 0;
    QvTickMarkPosition _tickMarkPosition = QvTickMarkPosition::Below;
    bool _allowsTickMarkValuesOnly = false;
    bool _continuous = true;
    QvSliderType _sliderType = QvSliderType::Linear;
    int _controlSize = 0;
    QRectF _frame;
    QRectF _trackRect;
    // Where along the track the pointer holds the knob (from its centre).
    qreal _grip = 0.0;
};
