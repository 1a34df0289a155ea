#include "frameworks/skin-toolkit/Classes/Slider/QvNewSensitivityStagesSlider.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvNewSensitivityStagesSliderCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvNewSensitivityStagesSlider)

QvNewSensitivityStagesSlider::QvNewSensitivityStagesSlider(QWidget *parent)
    : QvStageSlider(parent)
{
    setCell(std::make_unique<QvNewSensitivityStagesSliderCell>());
}

QvNewSensitivityStagesSlider::~QvNewSensitivityStagesSlider() = default;

std::unique_ptr<QvCell> QvNewSensitivityStagesSlider::makeDefaultCell() const
{
    return std::make_unique<QvNewSensitivityStagesSliderCell>();
}
