#include "frameworks/skin-toolkit/Classes/Segmented/QvKeypadSegmentedControl.h"

#include "frameworks/skin-toolkit/Classes/Segmented/QvKeypadSegmentedCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvFrameGeometry.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvKeypadSegmentedControl)

QvKeypadSegmentedControl::QvKeypadSegmentedControl(QWidget *parent)
    : QvPlainSegmentedControl(parent)
{
    setCell(makeDefaultCell());
    QvFrameGeometry::setHeight(*this, kHeight);
}

QvKeypadSegmentedControl::~QvKeypadSegmentedControl() = default;

std::unique_ptr<QvCell> QvKeypadSegmentedControl::makeDefaultCell() const
{
    return std::make_unique<QvKeypadSegmentedCell>();
}

void QvKeypadSegmentedControl::initWithCoder(const QVariantMap &values)
{
    QvPlainSegmentedControl::initWithCoder(values);
    QvFrameGeometry::setHeight(*this, kHeight);
}

void QvKeypadSegmentedControl::setLeftImageSelected(const QvSkinImage &image)
{
    if (auto *own = dynamic_cast<QvKeypadSegmentedCell *>(cell()))
        own->setLeftImageSelected(image);
    update();
}

void QvKeypadSegmentedControl::setLeftImageUnSelected(const QvSkinImage &image)
{
    if (auto *own = dynamic_cast<QvKeypadSegmentedCell *>(cell()))
        own->setLeftImageUnSelected(image);
    update();
}

void QvKeypadSegmentedControl::setRightImageSelected(const QvSkinImage &image)
{
    if (auto *own = dynamic_cast<QvKeypadSegmentedCell *>(cell()))
        own->setRightImageSelected(image);
    update();
}

void QvKeypadSegmentedControl::setRightImageUnSelected(const QvSkinImage &image)
{
    if (auto *own = dynamic_cast<QvKeypadSegmentedCell *>(cell()))
        own->setRightImageUnSelected(image);
    update();
}
