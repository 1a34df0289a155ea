#include "frameworks/skin-toolkit/Classes/Segmented/QvPrismelSegmentedControl.h"

#include "frameworks/skin-toolkit/Classes/Segmented/QvPrismelSegmentedCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvFrameGeometry.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPrismelSegmentedControl)

QvPrismelSegmentedControl::QvPrismelSegmentedControl(QWidget *parent)
    : QvSideImageSegmentedControl(parent)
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
    QvSideImageSegmentedControl::initWithCoder(values);
    QvFrameGeometry::setHeight(*this, kHeight);
}
