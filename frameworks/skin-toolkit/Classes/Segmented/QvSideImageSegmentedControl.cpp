#include "frameworks/skin-toolkit/Classes/Segmented/QvSideImageSegmentedControl.h"

QvSideImageSegmentedControl::~QvSideImageSegmentedControl() = default;

void QvSideImageSegmentedControl::passSideImage(QvSkinnedSegmentedCell::Side side, const QvSkinImage &image)
{
    if (auto *own = dynamic_cast<QvSkinnedSegmentedCell *>(cell()))
        own->setSideImage(side, image);
    update();
}

void QvSideImageSegmentedControl::setLeftImageSelected(const QvSkinImage &image)
{
    passSideImage(QvSkinnedSegmentedCell::Side::LeftSelected, image);
}

void QvSideImageSegmentedControl::setLeftImageUnSelected(const QvSkinImage &image)
{
    passSideImage(QvSkinnedSegmentedCell::Side::LeftUnSelected, image);
}

void QvSideImageSegmentedControl::setRightImageSelected(const QvSkinImage &image)
{
    passSideImage(QvSkinnedSegmentedCell::Side::RightSelected, image);
}

void QvSideImageSegmentedControl::setRightImageUnSelected(const QvSkinImage &image)
{
    passSideImage(QvSkinnedSegmentedCell::Side::RightUnSelected, image);
}
