#include "frameworks/skin-toolkit/Classes/Slider/QvSensitivityStagesSliderCell.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvSensitivityStagesSlider.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSensitivityStagesSliderCell)

namespace {

const QvStageSliderTraits kSensitivityStagesSliderCellTraits {8, false, QvStageSliderTraits::LiveCalls::ValueChange, true, 10, 38, 5, 0, 6};

} // namespace

QvSensitivityStagesSliderCell::QvSensitivityStagesSliderCell()
    : QvStageSliderCell(kSensitivityStagesSliderCellTraits)
{
}

QvSensitivityStagesSliderCell::~QvSensitivityStagesSliderCell() = default;

QvStageSlider *QvSensitivityStagesSliderCell::pairControl() const
{
    return dynamic_cast<QvSensitivityStagesSlider *>(controlView());
}

void QvSensitivityStagesSliderCell::reportLiveValue(QvStageSlider &control, bool xKnob, double value) const
{
    if (xKnob)
        control._xDPIValueChange(value);
    else
        control._yDPIValueChange(value);
}
