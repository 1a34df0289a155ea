#include "frameworks/skin-toolkit/Classes/Slider/QvSensitivityStagesSlider.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvSensitivityStagesSliderCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSensitivityStagesSlider)

QvSensitivityStagesSlider::QvSensitivityStagesSlider(QWidget *parent)
    : QvStageSlider(parent)
{
    setCell(std::make_unique<QvSensitivityStagesSliderCell>());
}

QvSensitivityStagesSlider::~QvSensitivityStagesSlider() = default;

std::unique_ptr<QvCell> QvSensitivityStagesSlider::makeDefaultCell() const
{
    return std::make_unique<QvSensitivityStagesSliderCell>();
}
