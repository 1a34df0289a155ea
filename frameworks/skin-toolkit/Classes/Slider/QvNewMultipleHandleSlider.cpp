#include "frameworks/skin-toolkit/Classes/Slider/QvNewMultipleHandleSlider.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvNewMultipleHandleSliderCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvNewMultipleHandleSlider)

QvNewMultipleHandleSlider::QvNewMultipleHandleSlider(QWidget *parent)
    : QvStageSlider(parent)
{
    setCell(std::make_unique<QvNewMultipleHandleSliderCell>());
}

QvNewMultipleHandleSlider::~QvNewMultipleHandleSlider() = default;

std::unique_ptr<QvCell> QvNewMultipleHandleSlider::makeDefaultCell() const
{
    return std::make_unique<QvNewMultipleHandleSliderCell>();
}

void QvNewMultipleHandleSlider::_xDPIValueTracked(double value)
{
    if (auto *d = delegateImplementing(QStringLiteral("xDPIValueTracked")))
        d->xDPIValueTracked(value);
}

void QvNewMultipleHandleSlider::_yDPIValueTracked(double value)
{
    if (auto *d = delegateImplementing(QStringLiteral("yDPIValueTracked")))
        d->yDPIValueTracked(value);
}
