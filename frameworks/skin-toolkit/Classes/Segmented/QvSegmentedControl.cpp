#include "frameworks/skin-toolkit/Classes/Segmented/QvSegmentedControl.h"

#include "frameworks/skin-toolkit/Classes/Segmented/QvSegmentedCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvFrameGeometry.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSegmentedControl)

QvSegmentedControl::QvSegmentedControl(QWidget *parent)
    : QvPlainSegmentedControl(parent)
{
    setCell(makeDefaultCell());
    QvFrameGeometry::setHeight(*this, kHeight);
}

QvSegmentedControl::~QvSegmentedControl() = default;

std::unique_ptr<QvCell> QvSegmentedControl::makeDefaultCell() const
{
    return std::make_unique<QvSegmentedCell>();
}

void QvSegmentedControl::initWithCoder(const QVariantMap &values)
{
    QvPlainSegmentedControl::initWithCoder(values);
    QvFrameGeometry::setHeight(*this, kHeight);
}

void QvSegmentedControl::setLeftImageSelected(const QvSkinImage &image)
{
    if (auto *own = dynamic_cast<QvSegmentedCell *>(cell()))
        own->setLeftImageSelected(image);
    update();
}

void QvSegmentedControl::setLeftImageUnSelected(const QvSkinImage &image)
{
    if (auto *own = dynamic_cast<QvSegmentedCell *>(cell()))
        own->setLeftImageUnSelected(image);
    update();
}

void QvSegmentedControl::setRightImageSelected(const QvSkinImage &image)
{
    if (auto *own = dynamic_cast<QvSegmentedCell *>(cell()))
        own->setRightImageSelected(image);
    update();
}

void QvSegmentedControl::setRightImageUnSelected(const QvSkinImage &image)
{
    if (auto *own = dynamic_cast<QvSegmentedCell *>(cell()))
        own->setRightImageUnSelected(image);
    update();
}
