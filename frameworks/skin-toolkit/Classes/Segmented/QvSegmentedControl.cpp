#include "frameworks/skin-toolkit/Classes/Segmented/QvSegmentedControl.h"

#include "frameworks/skin-toolkit/Classes/Segmented/QvSegmentedCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvFrameGeometry.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSegmentedControl)

QvSegmentedControl::QvSegmentedControl(QWidget *parent)
    : QvSideImageSegmentedControl(parent)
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
    QvSideImageSegmentedControl::initWithCoder(values);
    QvFrameGeometry::setHeight(*this, kHeight);
}
