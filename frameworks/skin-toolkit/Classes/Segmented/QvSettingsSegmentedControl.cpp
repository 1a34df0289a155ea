#include "frameworks/skin-toolkit/Classes/Segmented/QvSettingsSegmentedControl.h"

#include "frameworks/skin-toolkit/Classes/Segmented/QvSettingsSegmentedCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvFrameGeometry.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSettingsSegmentedControl)

QvSettingsSegmentedControl::QvSettingsSegmentedControl(QWidget *parent)
    : QvPlainSegmentedControl(parent)
{
    setCell(makeDefaultCell());
    QvFrameGeometry::setHeight(*this, kHeight);
}

QvSettingsSegmentedControl::~QvSettingsSegmentedControl() = default;

std::unique_ptr<QvCell> QvSettingsSegmentedControl::makeDefaultCell() const
{
    return std::make_unique<QvSettingsSegmentedCell>();
}

void QvSettingsSegmentedControl::initWithCoder(const QVariantMap &values)
{
    QvPlainSegmentedControl::initWithCoder(values);
    QvFrameGeometry::setHeight(*this, kHeight);
}
