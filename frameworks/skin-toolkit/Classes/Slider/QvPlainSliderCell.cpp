#include "frameworks/skin-toolkit/Classes/Slider/QvPlainSliderCell.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvPlainSlider.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvSliderNibKeys.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

#include <cmath>
#include <numbers>

QV_SKIN_TOOLKIT_CLASS(QvPlainSliderCell)

namespace {

// The platform's own groove: this thick, centred in the bar rectangle.
constexpr qreal kGrooveThickness = 4.0;

} // namespace

QvPlainSliderCell::QvPlainSliderCell() = default;

QvPlainSliderCell::~QvPlainSliderCell() = default;

void QvPlainSliderCell::initWithCoder(const QVariantMap &values)
{
    QvCell::initWithCoder(values);
    using QvNibKey::nibValue;
    if (const auto v = nibValue(values, QvNibKey::minValue))
        _minValue = v->toDouble();
    if (const auto v = nibValue(values, QvNibKey::maxValue))
        _maxValue = v->toDouble();
    if (_maxValue < _minValue)
        _maxValue = _minValue;
    if (const auto v = nibValue(values, QvNibKey::numberOfTickMarks))
        setNumberOfTickMarks(v->toInt());
    if (const auto v = nibValue(values, QvNibKey::tickMarkPosition))
        _tickMarkPosition = v->toInt() == 1 ? QvTickMarkPosition::Above : QvTickMarkPosition::Below;
    if (const auto v = nibValue(values, QvNibKey::allowsTickMarkValuesOnly))
        _allowsTickMarkValuesOnly = v->toBool();
    if (const auto v = nibValue(values, QvNibKey::continuous))
        _continuous = v->toBool();
    if (const auto v = nibValue(values, QvNibKey::sliderType))
        _sliderType = v->toInt() == 1 ? QvSliderType::Circular : QvSliderType::Linear;
    setDoubleValue(nibValue(values, QvNibKey::doubleValue).value_or(_minValue).toDouble());
}

void QvPlainSliderCell::setDoubleValue(double value)
{
    if (std::isnan(value))
        return;
    _value = std::clamp(value, _minValue, std::max(_minValue, _maxValue));
}

void QvPlainSliderCell::setMinValue(double value)
{
    _minValue = value;
    if (_maxValue < _minValue)
        _maxValue = _minValue;
    setDoubleValue(_value);
}

void QvPlainSliderCell::setMaxValue(double value)
{
    _maxValue = value;
    if (_minValue > _maxValue)
        _minValue = _maxValue;
    setDoubleValue(_value);
}

QRectF QvPlainSliderCell::cellFrame() const
{
    if (controlView())
        return QRectF(controlView()->rect());
    return _frame;
}

bool QvPlainSliderCell::isVertical() const
{
    const QRectF frame = cellFrame();
    return frame.height() > frame.width();
}

QRectF QvPlainSliderCell::barRectFlipped(bool) const
{
    return cellFrame();
}

QRectF QvPlainSliderCell::trackFrame() const
{
    return barRectFlipped(controlViewIsFlipped());
}

QRectF QvPlainSliderCell::platformKnobRectForValue(double value) const
{
    const QRectF bar = trackFrame();
    const double span = _maxValue - _minValue;
    const double t = span > 0 ? std::clamp((value - _minValue) / span, 0.0, 1.0) : 0.0;
    const qreal kw = kKnobSize.width();
    const qreal kh = kKnobSize.height();
    if (isVertical()) {
        const qreal centre = bar.bottom() - kh / 2 - t * std::max(bar.height() - kh, 0.0);
        return QRectF(bar.center().x() - kw / 2, centre - kh / 2, kw, kh);
    }
    const qreal centre = bar.left() + kw / 2 + t * std::max(bar.width() - kw, 0.0);
    return QRectF(centre - kw / 2, bar.center().y() - kh / 2, kw, kh);
}

QRectF QvPlainSliderCell::knobRectFlipped(bool) const
{
    return platformKnobRectForValue(_value);
}

double QvPlainSliderCell::tickMarkValueAtIndex(int index) const
{
    if (_numberOfTickMarks <= 1)
        return (_minValue + _maxValue) / 2;
    return _minValue + index * (_maxValue - _minValue) / (_numberOfTickMarks - 1);
}

double QvPlainSliderCell::closestTickMarkValueToValue(double value) const
{
    if (_numberOfTickMarks == 0)
        return value;
    if (_numberOfTickMarks == 1 || _maxValue <= _minValue)
        return tickMarkValueAtIndex(0);
    const double steps = _numberOfTickMarks - 1;
    const double index = std::round((value - _minValue) / (_maxValue - _minValue) * steps);
    return tickMarkValueAtIndex(int(std::clamp(index, 0.0, steps)));
}

QRectF QvPlainSliderCell::rectOfTickMarkAtIndex(int index) const
{
    if (index < 0 || index >= _numberOfTickMarks)
        return {};
    const QRectF knob = platformKnobRectForValue(tickMarkValueAtIndex(index));
    if (isVertical())
        return QRectF(knob.x(), knob.center().y() - kTickThickness / 2, kTickLength, kTickThickness);
    return QRectF(knob.center().x() - kTickThickness / 2, knob.y(), kTickThickness, kTickLength);
}

QSizeF QvPlainSliderCell::cellSizeForBounds(const QRectF &bounds) const
{
    return bounds.size();
}

double QvPlainSliderCell::snapped(double value) const
{
    value = std::clamp(value, _minValue, std::max(_minValue, _maxValue));
    return _allowsTickMarkValuesOnly ? closestTickMarkValueToValue(value) : value;
}

double QvPlainSliderCell::valueForPoint(QPointF point) const
{
    const double span = _maxValue - _minValue;
    if (_sliderType == QvSliderType::Circular) {
        const QRectF dial = _trackRect.isEmpty() ? trackFrame() : _trackRect;
        const QPointF d = point - dial.center();
        // Up is the minimum; values grow clockwise on screen.
        double angle = std::atan2(d.y(), d.x()) + std::numbers::pi / 2;
        if (angle < 0)
            angle += 2 * std::numbers::pi;
        return snapped(_minValue + angle / (2 * std::numbers::pi) * span);
    }
    const QRectF bar = trackFrame();
    double t = 0.0;
    if (isVertical()) {
        const qreal length = bar.height() - kKnobSize.height();
        if (length > 0)
            t = (bar.bottom() - kKnobSize.height() / 2 - (point.y() - _grip)) / length;
    } else {
        const qreal length = bar.width() - kKnobSize.width();
        if (length > 0)
            t = (point.x() - _grip - (bar.left() + kKnobSize.width() / 2)) / length;
    }
    return snapped(_minValue + std::clamp(t, 0.0, 1.0) * span);
}

void QvPlainSliderCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    _frame = frame;
    drawInteriorWithFrame(painter, drawingRectForBounds(frame), view);
}

void QvPlainSliderCell::drawInteriorWithFrame(QPainter &painter, const QRectF &, QWidget *)
{
    drawBarInside(painter, barRectFlipped(true), true);
    for (int i = 0; i < _numberOfTickMarks; ++i) {
        const QRectF tick = rectOfTickMarkAtIndex(i);
        if (!tick.isEmpty())
            QvFlatFallback::draw(painter, QvImageRole::TickMark, tick);
    }
    drawKnob(painter);
}

void QvPlainSliderCell::drawBarInside(QPainter &painter, const QRectF &rect, bool)
{
    const QRectF groove = isVertical()
        ? QRectF(rect.center().x() - kGrooveThickness / 2, rect.y() + 2, kGrooveThickness, rect.height() - 4)
        : QRectF(rect.x() + 2, rect.center().y() - kGrooveThickness / 2, rect.width() - 4, kGrooveThickness);
    painter.save();
    if (!isEnabled())
        painter.setOpacity(0.6);
    QvFlatFallback::draw(painter, QvImageRole::SliderBar, groove);
    painter.restore();
}

void QvPlainSliderCell::drawKnob(QPainter &painter)
{
    drawKnob(painter, knobRectFlipped(true));
}

void QvPlainSliderCell::drawKnob(QPainter &painter, const QRectF &knobRect)
{
    QvFlatFallback::draw(painter, isHighlighted() ? QvImageRole::PressedSliderKnob : QvImageRole::SliderKnob, knobRect);
}

bool QvPlainSliderCell::startTrackingAt(QPointF point, QWidget *)
{
    _grip = 0.0;
    if (_sliderType == QvSliderType::Linear) {
        const QRectF knob = platformKnobRectForValue(_value);
        const bool onKnob = isVertical() ? (point.y() >= knob.top() && point.y() <= knob.bottom())
                                         : (point.x() >= knob.left() && point.x() <= knob.right());
        if (onKnob) {
            _grip = isVertical() ? point.y() - knob.center().y() : point.x() - knob.center().x();
            return true;
        }
    }
    setDoubleValue(valueForPoint(point));
    return true;
}

bool QvPlainSliderCell::continueTracking(QPointF, QPointF current, QWidget *)
{
    setDoubleValue(valueForPoint(current));
    return true;
}

void QvPlainSliderCell::stopTracking(QPointF, QPointF, QWidget *, bool)
{
    _grip = 0.0;
}

QvPlainSlider *QvPlainSliderCell::sliderView() const
{
    return qobject_cast<QvPlainSlider *>(controlView());
}
