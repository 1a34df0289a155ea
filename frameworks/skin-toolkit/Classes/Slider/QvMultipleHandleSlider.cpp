#include "frameworks/skin-toolkit/Classes/Slider/QvMultipleHandleSlider.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvMultipleHandleSliderCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvMultipleHandleSlider)

QvMultipleHandleSlider::QvMultipleHandleSlider(QWidget *parent)
    : QvStageSlider(parent)
{
    setCell(std::make_unique<QvMultipleHandleSliderCell>());
}

QvMultipleHandleSlider::~QvMultipleHandleSlider() = default;

std::unique_ptr<QvCell> QvMultipleHandleSlider::makeDefaultCell() const
{
    return std::make_unique<QvMultipleHandleSliderCell>();
}
