#include "frameworks/skin-toolkit/Classes/Slider/QvPrismelSlider.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvPrismelSliderCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPrismelSlider)

namespace {

constexpr qreal kPrismelSliderNibGrowth = 70;

} // namespace

QvPrismelSlider::QvPrismelSlider(QWidget *parent)
    : QvReportingSlider(parent)
{
    setCell(std::make_unique<QvPrismelSliderCell>());
}

QvPrismelSlider::~QvPrismelSlider() = default;

void QvPrismelSlider::initWithCoder(const QVariantMap &values)
{
    QvReportingSlider::initWithCoder(values);
    growFrame(0, kPrismelSliderNibGrowth);
}

std::unique_ptr<QvCell> QvPrismelSlider::makeDefaultCell() const
{
    return std::make_unique<QvPrismelSliderCell>();
}
