#include "frameworks/skin-toolkit/Classes/Slider/QvMultipleHandleSliderCell.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvMultipleHandleSlider.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvMultipleHandleSliderCell)

namespace {

const QvStageSliderTraits kMultipleHandleSliderCellTraits {7, false, QvStageSliderTraits::LiveCalls::None, false, 9, 37, 5, 1, 6};

} // namespace

QvMultipleHandleSliderCell::QvMultipleHandleSliderCell()
    : QvStageSliderCell(kMultipleHandleSliderCellTraits)
{
}

QvMultipleHandleSliderCell::~QvMultipleHandleSliderCell() = default;

QvStageSlider *QvMultipleHandleSliderCell::pairControl() const
{
    return dynamic_cast<QvMultipleHandleSlider *>(controlView());
}
