#include "frameworks/skin-toolkit/Classes/Segmented/QvKeypadSegmentedControl.h"

#include "frameworks/skin-toolkit/Classes/Segmented/QvKeypadSegmentedCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvFrameGeometry.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvKeypadSegmentedControl)

QvKeypadSegmentedControl::QvKeypadSegmentedControl(QWidget *parent)
    : QvSideImageSegmentedControl(parent)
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
    QvSideImageSegmentedControl::initWithCoder(values);
    QvFrameGeometry::setHeight(*this, kHeight);
}
