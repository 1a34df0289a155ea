#include "frameworks/skin-toolkit/Classes/Slider/QvVerticalSlider.h"

#include "frameworks/skin-toolkit/Classes/Slider/QvVerticalSliderCell.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvVerticalSlider)

namespace {

constexpr int kVerticalSliderNibGrowth = 50;

} // namespace

QvVerticalSlider::QvVerticalSlider(QWidget *parent)
    : QvPlainSlider(parent)
{
    setCell(std::make_unique<QvVerticalSliderCell>());
}

QvVerticalSlider::~QvVerticalSlider() = default;

void QvVerticalSlider::initWithCoder(const QVariantMap &values)
{
    QvPlainSlider::initWithCoder(values);
    const QRect frame = geometry();
    setGeometry(frame.x(), frame.y(), frame.width() + kVerticalSliderNibGrowth, frame.height());
}

void QvVerticalSlider::setNeedsDisplayInRect(const QRectF &)
{
    update();
}

void QvVerticalSlider::setShowNumberLabels(bool show)
{
    if (auto *c = dynamic_cast<QvVerticalSliderCell *>(cell()))
        c->setHasNumberLabels(show);
    setNeedsDisplay();
}

std::unique_ptr<QvCell> QvVerticalSlider::makeDefaultCell() const
{
    return std::make_unique<QvVerticalSliderCell>();
}
