#include "frameworks/skin-toolkit/Classes/Slider/QvCircularSlider.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvCircularSliderCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvCircularSlider)

namespace {

constexpr qreal kCircularSliderNibGrowth = 50;

} // namespace

QvCircularSlider::QvCircularSlider(QWidget *parent)
    : QvReportingSlider(parent)
{
    setCell(std::make_unique<QvCircularSliderCell>());
}

QvCircularSlider::~QvCircularSlider() = default;

void QvCircularSlider::initWithCoder(const QVariantMap &values)
{
    QvReportingSlider::initWithCoder(values);
    growFrame(0, kCircularSliderNibGrowth);
}

std::unique_ptr<QvCell> QvCircularSlider::makeDefaultCell() const
{
    return std::make_unique<QvCircularSliderCell>();
}
