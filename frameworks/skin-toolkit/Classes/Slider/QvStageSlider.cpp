#include "frameworks/skin-toolkit/Classes/Slider/QvStageSlider.h"

namespace {

// A nib-made slider: x + 10 and 20 narrower (the newest systems' frame),
// and 100 taller for the labels above and below the bar.
constexpr qreal kNibShiftX = 10;
constexpr qreal kNibNarrowing = 20;
constexpr qreal kStageSliderNibGrowth = QvStageSliderCell::kKnobReach;

} // namespace

QvStageSlider::QvStageSlider(QWidget *parent)
    : QvPlainSlider(parent)
{
}

QvStageSlider::~QvStageSlider() = default;

void QvStageSlider::initWithCoder(const QVariantMap &values)
{
    QvPlainSlider::initWithCoder(values);
    const QRect frame = geometry();
    setGeometry(QRectF(frame.x() + kNibShiftX, frame.y(), frame.width() - kNibNarrowing, frame.height() + kStageSliderNibGrowth)
                    .toRect());
}

void QvStageSlider::setNeedsDisplayInRect(const QRectF &)
{
    update();
}

QvStageSliderCell *QvStageSlider::stageCell() const
{
    return dynamic_cast<QvStageSliderCell *>(cell());
}

void QvStageSlider::redrawStages()
{
    if (stageCell() && stageCell()->showXandYStages())
        setNeedsDisplay();
}

void QvStageSlider::addSliderKnobWithValue(double value)
{
    if (auto *c = stageCell())
        c->addSliderKnobWithValue(value);
    redrawStages();
}

void QvStageSlider::removeLastSliderKnob()
{
    if (auto *c = stageCell())
        c->removeLastSliderKnob();
    redrawStages();
}

void QvStageSlider::setSliderStageXValueAtIndex(std::uint64_t index, double value)
{
    if (auto *c = stageCell())
        c->setSliderStageXValueAtIndex(index, value);
    redrawStages();
}

void QvStageSlider::setSliderStageYValueAtIndex(std::uint64_t index, double value)
{
    if (auto *c = stageCell())
        c->setSliderStageYValueAtIndex(index, value);
    redrawStages();
}

double QvStageSlider::getSliderStageXValueAtIndex(std::uint64_t index) const
{
    return stageCell() ? stageCell()->getSliderStageXValueAtIndex(index) : -1;
}

double QvStageSlider::getSliderStageYValueAtIndex(std::uint64_t index) const
{
    return stageCell() ? stageCell()->getSliderStageYValueAtIndex(index) : -1;
}

std::uint64_t QvStageSlider::numberOfStages() const
{
    return stageCell() ? stageCell()->numberOfStages() : 0;
}

void QvStageSlider::setShowXandYStages(bool show)
{
    if (auto *c = stageCell())
        c->setShowXandYStages(show);
    setNeedsDisplay();
}

void QvStageSlider::setShowYSensitivity(bool show)
{
    if (auto *c = stageCell())
        c->setShowYSensitivity(show);
    setNeedsDisplay();
}

void QvStageSlider::setXSensitivity(double value)
{
    if (auto *c = stageCell())
        c->setXSensitivity(value);
    setNeedsDisplay();
}

void QvStageSlider::setYSensitivity(double value)
{
    if (auto *c = stageCell())
        c->setYSensitivity(value);
    setNeedsDisplay();
}

void QvStageSlider::setSensitivity(double value)
{
    if (auto *c = stageCell())
        c->setSensitivity(value);
    setNeedsDisplay();
}

double QvStageSlider::getXSensitivity() const
{
    return stageCell() ? stageCell()->getXSensitivity() : 0;
}

double QvStageSlider::getYSensitivity() const
{
    return stageCell() ? stageCell()->getYSensitivity() : 0;
}

double QvStageSlider::getSensitivity() const
{
    return stageCell() ? stageCell()->getSensitivity() : 0;
}

void QvStageSlider::setActiveDPIStage(std::uint64_t stage)
{
    if (auto *c = stageCell()) {
        const std::uint64_t stages = c->numberOfStages();
        c->setActiveDPIStage(stage < stages || stages == 0 ? stage : stages - 1);
    }
    setNeedsDisplay();
}

std::uint64_t QvStageSlider::getActiveDPIStage() const
{
    return stageCell() ? stageCell()->activeDPIStage() : 0;
}

void QvStageSlider::logSliderXandYValues() const
{
    if (auto *c = stageCell())
        c->logSliderXandYValues();
}

QvStageSliderDelegate *QvStageSlider::delegateImplementing(const QString &method) const
{
    QvStageSliderDelegate *delegate = stageDelegate();
    return delegate && delegate->respondsToSelector(method) ? delegate : nullptr;
}

void QvStageSlider::_xDPIValueChange(double value)
{
    if (auto *d = delegateImplementing(QStringLiteral("xDPIValueChange")))
        d->xDPIValueChange(value);
}

void QvStageSlider::_yDPIValueChange(double value)
{
    if (auto *d = delegateImplementing(QStringLiteral("yDPIValueChange")))
        d->yDPIValueChange(value);
}

void QvStageSlider::_xDPIStageValueMovedAtIndex(std::uint64_t index, double newValue)
{
    if (auto *d = delegateImplementing(QStringLiteral("xDPIStageValueMovedAtIndex")))
        d->xDPIStageValueMovedAtIndex(index, newValue);
}

void QvStageSlider::_yDPIStageValueMovedAtIndex(std::uint64_t index, double newValue)
{
    if (auto *d = delegateImplementing(QStringLiteral("yDPIStageValueMovedAtIndex")))
        d->yDPIStageValueMovedAtIndex(index, newValue);
}

void QvStageSlider::_addedXSensitivityStage(const QVariant &object)
{
    if (auto *d = delegateImplementing(QStringLiteral("addedXSensitivityStage")))
        d->addedXSensitivityStage(object);
}

void QvStageSlider::_removedXSensitivityStage(const QVariant &object)
{
    if (auto *d = delegateImplementing(QStringLiteral("removedXSensitivityStage")))
        d->removedXSensitivityStage(object);
}
