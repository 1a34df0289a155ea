#include "frameworks/skin-toolkit/Classes/Segmented/QvToggleSegmentedControl.h"

#include "frameworks/skin-toolkit/Classes/Segmented/QvToggleSegmentedCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvFrameGeometry.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvToggleSegmentedControl)

QvToggleSegmentedControl::QvToggleSegmentedControl(QWidget *parent)
    : QvPlainSegmentedControl(parent)
{
    setCell(makeDefaultCell());
    QvFrameGeometry::setHeight(*this, kHeight);
}

QvToggleSegmentedControl::~QvToggleSegmentedControl() = default;

std::unique_ptr<QvCell> QvToggleSegmentedControl::makeDefaultCell() const
{
    return std::make_unique<QvToggleSegmentedCell>();
}

void QvToggleSegmentedControl::initWithCoder(const QVariantMap &values)
{
    QvPlainSegmentedControl::initWithCoder(values);
    QvFrameGeometry::setHeight(*this, kHeight);
}
