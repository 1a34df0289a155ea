#include "frameworks/skin-toolkit/Classes/Slider/QvNewMultipleHandleSliderCell.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvNewMultipleHandleSlider.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvNewMultipleHandleSliderCell)

namespace {

const QvStageSliderTraits kNewMultipleHandleSliderCellTraits {7, true, QvStageSliderTraits::LiveCalls::ValueTracked, false, 9, 37, 5, 1, 6};

} // namespace

QvNewMultipleHandleSliderCell::QvNewMultipleHandleSliderCell()
    : QvStageSliderCell(kNewMultipleHandleSliderCellTraits)
{
}

QvNewMultipleHandleSliderCell::~QvNewMultipleHandleSliderCell() = default;

QvStageSlider *QvNewMultipleHandleSliderCell::pairControl() const
{
    return dynamic_cast<QvNewMultipleHandleSlider *>(controlView());
}

void QvNewMultipleHandleSliderCell::reportLiveValue(QvStageSlider &control, bool xKnob, double value) const
{
    auto &slider = static_cast<QvNewMultipleHandleSlider &>(control);
    if (xKnob)
        slider._xDPIValueTracked(value);
    else
        slider._yDPIValueTracked(value);
}
