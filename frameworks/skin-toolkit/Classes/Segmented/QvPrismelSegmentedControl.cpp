#include "frameworks/skin-toolkit/Classes/Segmented/QvPrismelSegmentedControl.h"

#include "frameworks/skin-toolkit/Classes/Segmented/QvPrismelSegmentedCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvFrameGeometry.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPrismelSegmentedControl)

QvPrismelSegmentedControl::QvPrismelSegmentedControl(QWidget *parent)
    : QvPlainSegmentedControl(parent)
{
    setCell(makeDefaultCell());
    QvFrameGeometry::setHeight(*this, kHeight);
}

QvPrismelSegmentedControl::~QvPrismelSegmentedControl() = default;

std::unique_ptr<QvCell> QvPrismelSegmentedControl::makeDefaultCell() const
{
    return std::make_unique<QvPrismelSegmentedCell>();
}

void QvPrismelSegmentedControl::initWithCoder(const QVariantMap &values)
{
    QvPlainSegmentedControl::initWithCoder(values);
    QvFrameGeometry::setHeight(*this, kHeight);
}

void QvPrismelSegmentedControl::setLeftImageSelected(const QvSkinImage &image)
{
    if (auto *own = dynamic_cast<QvPrismelSegmentedCell *>(cell()))
        own->setLeftImageSelected(image);
    update();
}

void QvPrismelSegmentedControl::setLeftImageUnSelected(const QvSkinImage &image)
{
    if (auto *own = dynamic_cast<QvPrismelSegmentedCell *>(cell()))
        own->setLeftImageUnSelected(image);
    update();
}

void QvPrismelSegmentedControl::setRightImageSelected(const QvSkinImage &image)
{
    if (auto *own = dynamic_cast<QvPrismelSegmentedCell *>(cell()))
        own->setRightImageSelected(image);
    update();
}

void QvPrismelSegmentedControl::setRightImageUnSelected(const QvSkinImage &image)
{
    if (auto *own = dynamic_cast<QvPrismelSegmentedCell *>(cell()))
        own->setRightImageUnSelected(image);
    update();
}
