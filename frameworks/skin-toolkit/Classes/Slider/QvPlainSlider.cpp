#include "frameworks/skin-toolkit/Classes/Slider/QvPlainSlider.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QKeyEvent>
#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvPlainSlider)

namespace {

// A key moves the value by one tick, or by this share of the range.
constexpr double kKeyStepShare = 1.0 / 20.0;

} // namespace

QvPlainSlider::QvPlainSlider(QWidget *parent)
    : QvControl(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCell(std::make_unique<QvPlainSliderCell>());
}

QvPlainSlider::~QvPlainSlider() = default;

std::unique_ptr<QvCell> QvPlainSlider::makeDefaultCell() const
{
    return std::make_unique<QvPlainSliderCell>();
}

QvPlainSliderCell *QvPlainSlider::sliderCell() const
{
    return dynamic_cast<QvPlainSliderCell *>(cell());
}

double QvPlainSlider::doubleValue() const
{
    return sliderCell() ? sliderCell()->doubleValue() : 0.0;
}

void QvPlainSlider::setDoubleValue(double value)
{
    if (auto *slider = sliderCell()) {
        slider->setDoubleValue(value);
        update();
    }
}

double QvPlainSlider::minValue() const
{
    return sliderCell() ? sliderCell()->minValue() : 0.0;
}

void QvPlainSlider::setMinValue(double value)
{
    if (auto *slider = sliderCell()) {
        slider->setMinValue(value);
        update();
    }
}

double QvPlainSlider::maxValue() const
{
    return sliderCell() ? sliderCell()->maxValue() : 0.0;
}

void QvPlainSlider::setMaxValue(double value)
{
    if (auto *slider = sliderCell()) {
        slider->setMaxValue(value);
        update();
    }
}

int QvPlainSlider::numberOfTickMarks() const
{
    return sliderCell() ? sliderCell()->numberOfTickMarks() : 0;
}

void QvPlainSlider::setNumberOfTickMarks(int count)
{
    if (auto *slider = sliderCell()) {
        slider->setNumberOfTickMarks(count);
        update();
    }
}

bool QvPlainSlider::isVertical() const
{
    return height() > width();
}

void QvPlainSlider::updateCell(QvCell *)
{
    update();
}

void QvPlainSlider::setNeedsDisplayInRect(const QRectF &rect)
{
    QvView::setNeedsDisplayInRect(rect);
}

void QvPlainSlider::sizeToFit()
{
    if (auto *slider = sliderCell())
        resize(slider->cellSizeForBounds(QRectF(rect())).toSize());
}

void QvPlainSlider::sendActionIfChanged(double before)
{
    if (doubleValue() != before)
        sendAction();
}

void QvPlainSlider::mousePressEvent(QMouseEvent *event)
{
    auto *slider = sliderCell();
    if (!slider || !isEnabled() || event->button() != Qt::LeftButton) {
        QvControl::mousePressEvent(event);
        return;
    }
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    const double before = slider->doubleValue();
    _lastPoint = event->position();
    slider->setHighlighted(true);
    _tracking = slider->startTrackingAt(_lastPoint, this);
    if (slider->isContinuous())
        sendActionIfChanged(before);
    update();
    event->accept();
}

void QvPlainSlider::mouseMoveEvent(QMouseEvent *event)
{
    auto *slider = sliderCell();
    if (!slider || !_tracking) {
        QvControl::mouseMoveEvent(event);
        return;
    }
    const double before = slider->doubleValue();
    const QPointF current = event->position();
    _tracking = slider->continueTracking(_lastPoint, current, this);
    _lastPoint = current;
    if (slider->isContinuous())
        sendActionIfChanged(before);
    update();
    if (!_tracking) {
        slider->stopTracking(_lastPoint, current, this, false);
        slider->setHighlighted(false);
        if (!slider->isContinuous())
            sendAction();
    }
    event->accept();
}

void QvPlainSlider::mouseReleaseEvent(QMouseEvent *event)
{
    auto *slider = sliderCell();
    if (!slider || !_tracking || event->button() != Qt::LeftButton) {
        QvControl::mouseReleaseEvent(event);
        return;
    }
    _tracking = false;
    const QPointF current = event->position();
    slider->stopTracking(_lastPoint, current, this, true);
    slider->setHighlighted(false);
    if (!slider->isContinuous())
        sendAction();
    update();
    event->accept();
}

void QvPlainSlider::keyPressEvent(QKeyEvent *event)
{
    auto *slider = sliderCell();
    if (!slider || !isEnabled()) {
        QvControl::keyPressEvent(event);
        return;
    }
    const double span = slider->maxValue() - slider->minValue();
    const int ticks = slider->numberOfTickMarks();
    const double step = ticks >= 2 ? span / (ticks - 1) : span * kKeyStepShare;
    const double before = slider->doubleValue();
    double value = before;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        value -= step;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        value += step;
        break;
    case Qt::Key_Home:
        value = slider->minValue();
        break;
    case Qt::Key_End:
        value = slider->maxValue();
        break;
    default:
        QvControl::keyPressEvent(event);
        return;
    }
    if (slider->allowsTickMarkValuesOnly())
        value = slider->closestTickMarkValueToValue(std::clamp(value, slider->minValue(), slider->maxValue()));
    slider->setDoubleValue(value);
    sendActionIfChanged(before);
    update();
    event->accept();
}
