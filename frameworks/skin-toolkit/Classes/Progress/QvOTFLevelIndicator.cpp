#include "frameworks/skin-toolkit/Classes/Progress/QvOTFLevelIndicator.h"

#include "frameworks/skin-toolkit/Classes/Progress/QvOTFLevelIndicatorCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvFrameGeometry.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvOTFLevelIndicator)

QvOTFLevelIndicator::QvOTFLevelIndicator(QWidget *parent)
    : QvPlainLevelIndicator(parent)
{
    setCell(makeDefaultCell());
}

QvOTFLevelIndicator::~QvOTFLevelIndicator() = default;

std::unique_ptr<QvCell> QvOTFLevelIndicator::makeDefaultCell() const
{
    return std::make_unique<QvOTFLevelIndicatorCell>();
}

void QvOTFLevelIndicator::initWithCoder(const QVariantMap &values)
{
    QvPlainLevelIndicator::initWithCoder(values);
    QvFrameGeometry::setHeight(*this, height() + kExtraHeight);
}

void QvOTFLevelIndicator::awakeFromNib()
{
    QvPlainLevelIndicator::awakeFromNib();
    setFrameRotation(kRotation);
}
