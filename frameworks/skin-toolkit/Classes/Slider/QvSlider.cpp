#include "frameworks/skin-toolkit/Classes/Slider/QvSlider.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvSliderCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSlider)

namespace {

constexpr qreal kSliderNibGrowth = 50;

} // namespace

QvSlider::QvSlider(QWidget *parent)
    : QvReportingSlider(parent)
{
    setCell(std::make_unique<QvSliderCell>());
}

QvSlider::~QvSlider() = default;

void QvSlider::initWithCoder(const QVariantMap &values)
{
    QvReportingSlider::initWithCoder(values);
    growFrame(0, kSliderNibGrowth);
}

std::unique_ptr<QvCell> QvSlider::makeDefaultCell() const
{
    return std::make_unique<QvSliderCell>();
}

void QvSlider::setShowDisplayValueLabels(bool show)
{
    if (auto *c = dynamic_cast<QvSliderCell *>(cell()))
        c->setHasDisplayValueLabels(show);
    setNeedsDisplay();
}
