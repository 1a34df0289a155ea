#include "frameworks/skin-toolkit/Classes/Slider/QvNewSensitivityStagesSliderCell.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvNewSensitivityStagesSlider.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvNewSensitivityStagesSliderCell)

namespace {

const QvStageSliderTraits kNewSensitivityStagesSliderCellTraits {8, true, QvStageSliderTraits::LiveCalls::ValueChange, true, 10, 38, 6.5, 0, 3};

} // namespace

QvNewSensitivityStagesSliderCell::QvNewSensitivityStagesSliderCell()
    : QvStageSliderCell(kNewSensitivityStagesSliderCellTraits)
{
}

QvNewSensitivityStagesSliderCell::~QvNewSensitivityStagesSliderCell() = default;

QvStageSlider *QvNewSensitivityStagesSliderCell::pairControl() const
{
    return dynamic_cast<QvNewSensitivityStagesSlider *>(controlView());
}

void QvNewSensitivityStagesSliderCell::reportLiveValue(QvStageSlider &control, bool xKnob, double value) const
{
    if (xKnob)
        control._xDPIValueChange(value);
    else
        control._yDPIValueChange(value);
}
