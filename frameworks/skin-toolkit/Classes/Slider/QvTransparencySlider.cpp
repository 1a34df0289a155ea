#include "frameworks/skin-toolkit/Classes/Slider/QvTransparencySlider.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvTransparencySlider)

namespace {

constexpr qreal kTransparencySliderNibGrowth = 10;

} // namespace

QvTransparencySlider::QvTransparencySlider(QWidget *parent)
    : QvReportingSlider(parent)
{
    setCell(std::make_unique<QvTransparencySliderCell>());
}

QvTransparencySlider::~QvTransparencySlider() = default;

void QvTransparencySlider::takeImagesOf(std::unique_ptr<QvTransparencySliderCell> made)
{
    QvTransparencySliderCell *target = transparencyCell();
    if (!made || !target)
        return;
    target->setKnobImage(made->knobImage());
    target->setBarFillImage(made->barFillImage());
    target->setBarFillBeforeKnobImage(made->barFillBeforeKnobImage());
    target->setBarLeftAgeImage(made->barLeftAgeImage());
    target->setBarRightAgeImage(made->barRightAgeImage());
}

std::unique_ptr<QvTransparencySlider> QvTransparencySlider::initWithKnobImage(const QvSkinImage &knob)
{
    auto slider = std::make_unique<QvTransparencySlider>();
    slider->takeImagesOf(QvTransparencySliderCell::initWithKnobImage(knob));
    return slider;
}

std::unique_ptr<QvTransparencySlider>
QvTransparencySlider::initWithKnobImage(const QvSkinImage &knob, const QvSkinImage &barFill,
                                        const QvSkinImage &barLeftAge, const QvSkinImage &barRightAge)
{
    auto slider = std::make_unique<QvTransparencySlider>();
    slider->takeImagesOf(QvTransparencySliderCell::initWithKnobImage(knob, barFill, barLeftAge, barRightAge));
    return slider;
}

std::unique_ptr<QvTransparencySlider>
QvTransparencySlider::initWithKnobImage(const QvSkinImage &knob, const QvSkinImage &barFill,
                                        const QvSkinImage &barFillBeforeKnob, const QvSkinImage &barLeftAge,
                                        const QvSkinImage &barRightAge)
{
    auto slider = std::make_unique<QvTransparencySlider>();
    slider->takeImagesOf(
        QvTransparencySliderCell::initWithKnobImage(knob, barFill, barFillBeforeKnob, barLeftAge, barRightAge));
    return slider;
}

void QvTransparencySlider::initWithCoder(const QVariantMap &values)
{
    QvReportingSlider::initWithCoder(values);
    growFrame(0, kTransparencySliderNibGrowth);
}

void QvTransparencySlider::awakeFromNib()
{
    QvReportingSlider::awakeFromNib();
    if (!transparencyCell())
        setCell(std::make_unique<QvTransparencySliderCell>());
}

std::unique_ptr<QvCell> QvTransparencySlider::makeDefaultCell() const
{
    return std::make_unique<QvTransparencySliderCell>();
}

QvTransparencySliderCell *QvTransparencySlider::transparencyCell() const
{
    return dynamic_cast<QvTransparencySliderCell *>(cell());
}

QvSkinImage QvTransparencySlider::knobImage() const
{
    return transparencyCell() ? transparencyCell()->knobImage() : QvSkinImage();
}

void QvTransparencySlider::setKnobImage(const QvSkinImage &image)
{
    if (auto *c = transparencyCell())
        c->setKnobImage(image);
}

QvSkinImage QvTransparencySlider::barFillImage() const
{
    return transparencyCell() ? transparencyCell()->barFillImage() : QvSkinImage();
}

void QvTransparencySlider::setBarFillImage(const QvSkinImage &image)
{
    if (auto *c = transparencyCell())
        c->setBarFillImage(image);
}

QvSkinImage QvTransparencySlider::barFillBeforeKnobImage() const
{
    return transparencyCell() ? transparencyCell()->barFillBeforeKnobImage() : QvSkinImage();
}

void QvTransparencySlider::setBarFillBeforeKnobImage(const QvSkinImage &image)
{
    if (auto *c = transparencyCell())
        c->setBarFillBeforeKnobImage(image);
}

QvSkinImage QvTransparencySlider::barLeftAgeImage() const
{
    return transparencyCell() ? transparencyCell()->barLeftAgeImage() : QvSkinImage();
}

void QvTransparencySlider::setBarLeftAgeImage(const QvSkinImage &image)
{
    if (auto *c = transparencyCell())
        c->setBarLeftAgeImage(image);
}

QvSkinImage QvTransparencySlider::barRightAgeImage() const
{
    return transparencyCell() ? transparencyCell()->barRightAgeImage() : QvSkinImage();
}

void QvTransparencySlider::setBarRightAgeImage(const QvSkinImage &image)
{
    if (auto *c = transparencyCell())
        c->setBarRightAgeImage(image);
}
